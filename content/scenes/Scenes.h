#pragma once

namespace engine {
class PrefabLibrary;
class SceneManager;
}  // namespace engine

namespace content {

// "Init", "Map", "Tutorial" and the level scenes.
void RegisterScenes(engine::SceneManager& scenes);

// Prefabs of the game flow itself (the loading curtain).
void RegisterFlowPrefabs(engine::PrefabLibrary& prefabs);

}  // namespace content
