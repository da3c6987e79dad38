#pragma once

namespace content {

// The test river made playable in a window, until the tutorial has its own
// content: two touch zones (left half steers left, right half right), the
// race time, and the first press starts the race.
struct PlayableRiver {
    static void Build();
    // The touch zones, the race time and the first-press start, for any river.
    static void BuildRaceHud();
};

}  // namespace content
