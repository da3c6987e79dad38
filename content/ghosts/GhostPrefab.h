#pragma once

#include <memory>

namespace engine {
class Material;
class PrefabLibrary;
}  // namespace engine

namespace content {

inline constexpr const char* kGhostPrefabName = "Ghost";

// The ghost kayak's template: the paddler model with its helmet and paddle
// mounts (the paddle mount marked for the playback), dressed as a ghost, a
// name label above the head, its clips, the playback and its looks. The
// boat, helmet and paddle come with the ghost's recording.
void RegisterGhostPrefab(engine::PrefabLibrary& prefabs);

// A new translucent, pale cyan-white ghost material.
std::shared_ptr<engine::Material> MakeGhostMaterial();

}  // namespace content
