#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. Angles at the API are degrees; Euler angles follow
// the game's order: rotate z about the world z axis, then x about the world x
// axis, then y about the world y axis (so Euler(x, y, z) = Ry * Rx * Rz).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Rotation whose forward (+z) is `forward` and whose up lies in the plane of
    // `forward` and `up`. Identity when `forward` is zero.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);

    // Normalised linear blend along the shorter arc, t clamped to 0..1: cheaper
    // than Slerp and close to it for the small steps of per-frame blending.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical blend along the shorter arc, t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0..180).
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    Quaternion Normalized() const;

    // Euler angles (x, y, z) in degrees, each mapped into the storage range
    // -0.0057295780 .. 359.99426 so that small negative noise stays near 0.
    Vector3 EulerAngles() const;

    // Composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(const Vector3& v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Maps one Euler angle (degrees, -360..720) into the storage range used by
// every stored and sent rotation.
float ToStorageAngleRange(float degrees);

}  // namespace engine
