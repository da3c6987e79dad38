#pragma once

#include "engine/core/Event.h"

// The level start popup's start button, for what lies above the level's
// screens and cannot see them (the developers' keyboard, the autopilot):
// raising OnRequested presses it, exactly as a player's tap on it would. The
// level's start screen answers while it is enabled and the run waits for its
// start; with none, a request does nothing.
class LevelStartRequest {
public:
    static inline engine::Event<> OnRequested;
};
