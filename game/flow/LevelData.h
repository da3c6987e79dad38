#pragma once

#include <string>

#include "engine/core/Component.h"

// One level of the catalogue: its number, the identifier its times,
// leaderboards and ghosts are stored under, and its star times.
class LevelData : public engine::Component {
public:
    int Index = 0;
    std::string LeaderboardID;
    float StarLimit1 = 0.0f;
    float StarLimit2 = 0.0f;
    float StarLimit3 = 0.0f;
    int StarRequirement = 0;

    // Stars a time earns: 3 at or under StarLimit3, 2 under StarLimit2, 1
    // under StarLimit1; no time (0 or less) earns none.
    int StarsFor(float seconds) const {
        if (seconds <= 0.0f) {
            return 0;
        }
        return seconds <= StarLimit3 ? 3 : seconds <= StarLimit2 ? 2 : seconds <= StarLimit1 ? 1 : 0;
    }
};
