#include "engine/render/Frustum.h"

namespace engine {

namespace {

// The corner of the box farthest along `normal`: when even it is outside, all of the box is.
Vector3 FarthestCorner(const Bounds& box, const Vector3& normal) {
    return {normal.x >= 0.0f ? box.max.x : box.min.x, normal.y >= 0.0f ? box.max.y : box.min.y,
            normal.z >= 0.0f ? box.max.z : box.min.z};
}

}  // namespace

// Clip coordinates are inside when -w <= x, y, z <= w: each plane is the
// matrix's bottom row plus or minus one of the three above it.
Frustum Frustum::Of(const Matrix4x4& viewProjection) {
    const auto coefficient = [&](int row, float sign, int column) {
        return viewProjection.At(3, column) + sign * viewProjection.At(row, column);
    };
    Frustum frustum;
    size_t plane = 0;
    for (int row = 0; row < 3; ++row) {
        for (const float sign : {1.0f, -1.0f}) {
            frustum.m_planes[plane++] = {
                {coefficient(row, sign, 0), coefficient(row, sign, 1), coefficient(row, sign, 2)},
                coefficient(row, sign, 3)};
        }
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& plane : m_planes) {
        if (Vector3::Dot(plane.normal, FarthestCorner(box, plane.normal)) + plane.offset < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
