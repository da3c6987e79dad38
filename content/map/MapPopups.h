#pragma once

namespace content {

// The map's screen (UI_Map): a popup layer carrying the level popup
// (Popup_MapPrewarm) and the shared generic layer's copy.
void BuildMapUi();

}  // namespace content
