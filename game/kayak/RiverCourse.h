#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vector3.h"

// The river's centre line from its source to past the finish, as the level
// was built, and the level's racing line where the best way down is not the
// middle (round islands): for the autopilot and anything else that follows
// the course.
class RiverCourse : public engine::SingletonBehaviour<RiverCourse> {
public:
    std::vector<engine::Vector3> CentreLine;
    std::vector<engine::Vector3> RacingLine;  // empty when the centre line is the way to go

    // The racing line when the level has one, else the centre line.
    const std::vector<engine::Vector3>& LineToFollow() const {
        return RacingLine.empty() ? CentreLine : RacingLine;
    }
};
