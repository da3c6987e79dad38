#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The level end popup (Popup_LevelEnd) under the level UI's popup layer.
void BuildLevelEndPopup(engine::GameObject& layer);

}  // namespace content
