#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The settings popup's four switches (sound effects, music, vibration,
// paddling sides), two rows of two kit buttons `top` below the top of
// `parent`, each showing its stored setting with a tick or a cross and
// flipping it when pressed. Scripts tap them by name: Switch_SFX,
// Switch_Music, Switch_Haptics, Switch_Paddling. Returns the grid.
engine::GameObject& AddSettingsSwitches(engine::GameObject& parent, float top);

}  // namespace content
