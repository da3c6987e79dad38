#pragma once

namespace engine {
class PrefabLibrary;
}

namespace content {

inline constexpr const char* kKayakPrefabName = "Kayak";

// The player's kayak: body, collider, floating, landing detector, the
// presentation relays, the paddler model and the controller itself.
void RegisterKayakPrefab(engine::PrefabLibrary& prefabs);

}  // namespace content
