#pragma once

#include <array>

#include "engine/math/Color.h"

// A time gap as the race shows it: "-0.42" in green when ahead, "+0.31" in
// red when behind, "0.00" when level. Built in place, without allocating, so
// the HUD may make one whenever it updates.
struct GapText {
    // Bright over the river's dark badges, deep on the cream panels.
    enum class Backdrop { River, Panel };

    std::array<char, 16> digits{};  // zero-terminated
    engine::Color colour;

    // `seconds`: negative ahead, positive behind.
    static GapText Of(float seconds, Backdrop backdrop = Backdrop::River);
    const char* c_str() const { return digits.data(); }
    // The colour of a level gap, or of a time shown without one.
    static engine::Color LevelColour(Backdrop backdrop = Backdrop::River);
};
