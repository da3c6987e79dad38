#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The level library with one LevelData per level, under the surviving
// catalogue object.
void BuildLevelLibrary(engine::GameObject& catalogue);

}  // namespace content
