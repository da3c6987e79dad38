#pragma once

namespace engine {
class GameObject;
class PrefabLibrary;
}  // namespace engine

namespace content {

// The prefab of the generic UI layer, which every scene that needs it makes
// a copy of: a canvas over all other UI with its own popup manager,
// UI_Generic, and the notice popup (Popup_Generic) with its OK button.
inline constexpr const char* kGenericLayerPrefab = "UI_Generic";

// Builds the layer on `root` (a prefab root, inactive while it is built).
void BuildGenericLayer(engine::GameObject& root);
void RegisterUiPrefabs(engine::PrefabLibrary& prefabs);

}  // namespace content
