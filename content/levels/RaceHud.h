#pragma once

namespace content {

// The race HUD until the in-level interface lands: two touch zones (the left
// half steers left, the right half right), the race time, and the first press
// starts the race.
void BuildRaceHud();

}  // namespace content
