#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers everything the game is made of with the engine: layers, prefabs,
// catalogue items and scenes. Call once, before the first scene is loaded.
void RegisterAll(engine::Engine& engine);

// The scene a fresh process starts with.
inline constexpr const char* kFirstScene = "Init";

}  // namespace content
