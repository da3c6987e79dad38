#pragma once

#include <cmath>

#include "engine/math/Matrix4x4.h"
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
    // The axis-aligned box around this box moved by `matrix` (affine): the box
    // of its eight moved corners, so turned boxes come out larger than their contents.
    Bounds Transformed(const Matrix4x4& matrix) const {
        const Vector3 movedCenter = matrix.MultiplyPoint3x4(center());
        const Vector3 half = size() * 0.5f;
        const auto reach = [&](int row) {
            return std::abs(matrix.At(row, 0)) * half.x + std::abs(matrix.At(row, 1)) * half.y +
                   std::abs(matrix.At(row, 2)) * half.z;
        };
        const Vector3 movedHalf(reach(0), reach(1), reach(2));
        return {movedCenter - movedHalf, movedCenter + movedHalf};
    }
};

}  // namespace engine
