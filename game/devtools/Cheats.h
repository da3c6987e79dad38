#pragma once

#include "engine/core/Behaviour.h"

// The keyboard of a desktop game. The arrow keys paddle as a finger held on
// that half of the screen does (left arrow: the left half, a stroke that
// turns the kayak left), and a press of either starts a level waiting at its
// start popup, through the popup's start button. With Left Alt held, in
// builds that carry the developers' cheats (the build option KAYAK_CHEATS):
// R restarts the scene, F finishes the level at once, D wipes all progress
// and restarts (every frame while held), 1 / 2 / 3 add 1 / 10 / 100 coins,
// and T runs the game ten times faster until it is released.
class Cheats : public engine::Behaviour {
public:
    static constexpr float kFastTimeScale = 10.0f;

    // Whether this build carries the Alt cheats.
    static bool AltCheatsBuiltIn();

    void Update() override;
};
