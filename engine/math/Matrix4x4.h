#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// 4x4 matrix, column-major storage (m[column * 4 + row]) as GL expects.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity;

    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);

    constexpr float& At(int row, int column) { return m[column * 4 + row]; }
    constexpr float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& b) const;

    // Transforms a point (w = 1) by the affine part; the bottom row is ignored.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transforms a direction (w = 0); translation is ignored.
    Vector3 MultiplyVector(const Vector3& v) const;

    // General inverse; identity when the matrix is singular.
    Matrix4x4 Inverse() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};

}  // namespace engine
