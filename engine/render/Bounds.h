#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const {
        return {Mathf::Clamp(point.x, min.x, max.x), Mathf::Clamp(point.y, min.y, max.y),
                Mathf::Clamp(point.z, min.z, max.z)};
    }
};

}  // namespace engine
