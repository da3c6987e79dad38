#include "content/ui/LevelEndPopup.h"

#include "content/ui/PopupFrame.h"
#include "game/ingame_ui/Popup_LevelEnd.h"

namespace content {

void BuildLevelEndPopup(engine::GameObject& layer) {
    PopupFrame frame(layer, "Popup_LevelEnd", "Finish", uilook::colour::AccentBlue, {960.0f, 640.0f});
    frame.Attach<Popup_LevelEnd>();
    frame.Finish();
}

}  // namespace content
