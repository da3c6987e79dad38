#pragma once

namespace content {

// The tutorial's layer over the level's UI: "UI_Tutorial" (UI_Tutorial and
// its popup manager) with the hint of where to hold a finger (both halves
// of the screen), the instruction panel, and the tutorial's end popup.
void BuildTutorialUi();

}  // namespace content
