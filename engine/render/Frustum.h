#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a camera's view volume (left, right, bottom, top, near,
// far), for skipping what the camera cannot see before it reaches the GPU.
class Frustum {
public:
    // From a view-projection matrix whose depth maps near..far to GL's -1..1.
    static Frustum Of(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one of the planes. Boxes
    // near a corner of the volume may pass without being seen; they are
    // merely drawn for nothing.
    bool Intersects(const Bounds& box) const;

private:
    // Points p with Dot(normal, p) + offset >= 0 are inside.
    struct Plane {
        Vector3 normal;
        float offset = 0.0f;
    };

    std::array<Plane, 6> m_planes;
};

}  // namespace engine
