#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// One stop of a MoveThroughWaypoints path. The marker's position is read
// anew whenever it is needed, so a waypoint may itself move.
struct Waypoint {
    engine::Ref<engine::Transform> Transform;
    float Delay = 0.0f;     // seconds of game time to wait after arriving here
    float MoveTime = 1.0f;  // seconds of game time for the leg that ends here; above 0

    // The marker's world position, or `fallback` once the marker is gone.
    engine::Vector3 Position(const engine::Vector3& fallback) const;
};
