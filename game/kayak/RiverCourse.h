#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/flow/SingletonBehaviour.h"

// The river's centre line from its source to past the finish, as the level
// was built: for the autopilot and anything else that follows the course.
class RiverCourse : public SingletonBehaviour<RiverCourse> {
public:
    std::vector<engine::Vector3> CentreLine;
};
