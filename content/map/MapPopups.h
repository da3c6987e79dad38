#pragma once

namespace content {

// The map's screen (UI_Map): a popup layer carrying the level popup
// (Popup_MapPrewarm), the social popups with the HUD's friends button, and
// the shared generic layer's copy.
void BuildMapUi();

}  // namespace content
