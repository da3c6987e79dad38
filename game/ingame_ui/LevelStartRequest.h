#pragma once

// The level start popup's start button, for what lies above the level's
// screens (the developers' keyboard, the autopilot): pressing it starts the
// run through Popup_Prewarm::StartGame, exactly as a player's tap on the
// button would.
class LevelStartRequest {
public:
    // Presses the start while the scene's run waits for it at the shown start
    // popup (from the frame it starts to appear); true when it did. Otherwise
    // nothing happens.
    static bool Press();
};
