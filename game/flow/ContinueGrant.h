#pragma once

// The granted continue of the continue popup, without the popup itself: the
// camera remembers its offsets, the run moves back to the nearest checkpoint,
// and game time runs again. The popup then swaps itself for the level start
// popup when this returns true, or just closes when it returns false.
class ContinueGrant {
public:
    // True when the kayak was put back on a checkpoint. Time runs again
    // either way, so a failed continue never leaves the game frozen.
    static bool Continue();
};
