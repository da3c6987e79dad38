#pragma once

namespace engine {
class GameObject;
class PrefabLibrary;
}  // namespace engine

struct SettingsConfig;

namespace content {

// The prefab of the generic UI layer, which every scene that needs it makes
// a copy of: a canvas over all other UI with its own popup manager,
// UI_Generic, and its popups: the notice (Popup_Generic), the rewarded ad's
// outcome (Popup_AdCompleted, Popup_AdFailed), the found prize
// (Popup_ObjectFound, with the camera that shows the prize over the
// interface) and the settings (Popup_Settings).
inline constexpr const char* kGenericLayerPrefab = "UI_Generic";

// Builds the layer on `root` (a prefab root, inactive while it is built),
// its settings from the installation's configuration (SettingsConfig).
void BuildGenericLayer(engine::GameObject& root);
void BuildGenericLayer(engine::GameObject& root, const SettingsConfig& settings);
void RegisterUiPrefabs(engine::PrefabLibrary& prefabs);

}  // namespace content
