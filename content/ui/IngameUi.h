#pragma once

namespace content {

struct LevelDescription;

// The level's UI, built with the kit: the root "UI_Ingame" (UI_Ingame and
// its popup manager) holding the two touch zones (the left half of the
// screen paddles left, the right half right), the race HUD (the "stuck"
// button with its hint, the coin counter, the timer at the top centre and
// the pause button), and the level start, pause, continue and level end
// popups. In the tutorial the tutorial's layer comes with it.
void BuildIngameUi(const LevelDescription& level);

}  // namespace content
