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
};
