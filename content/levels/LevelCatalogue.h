#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct LevelSet;

// The level library with one LevelData per level file, under the surviving
// catalogue object.
void BuildLevelLibrary(engine::GameObject& catalogue, const LevelSet& levels);

}  // namespace content
