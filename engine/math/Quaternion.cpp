/*
 * Builds rotations from an axis, Euler angles or a view direction, blends them, and turns them
 * back into angles or applies them to vectors. Euler composes three AngleAxis results, and
 * EulerAngles takes that same product apart, so the two must keep one axis order. LookRotation
 * goes through FromBasis instead. Blending, angle measurement and vector rotation assume unit
 * quaternions and do not check for them.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Kept in double so that rounding to float happens once, at the final cast.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Below this cos(x) the x rotation is treated as exactly +-90 degrees, where y
// and z turn about the same axis and only their difference is defined.
constexpr double kGimbalCosine = 1e-6;

// The three axes must be perpendicular unit vectors with r x u = f. In each branch s is four times
// the component it recovers directly, and the others are divided by s.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns r, u, f of the rotation matrix; Shepperd's method for stability.
    float trace = r.x + u.y + f.z;
    // Here s exceeds 2, so the divisions are well conditioned. Identity has trace 3, giving s = 4
    // and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    // w may be zero from here on, so the largest diagonal entry picks the divisor: a half turn
    // about x has diagonal 1, -1, -1, giving s = 4 and x = 1.
    if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

}  // namespace

// Shifts by one turn at most: -90 becomes 270, while -0.001 stays as it is and 359.999 becomes
// about -0.001.
float ToStorageAngleRange(float degrees) {
    if (degrees < -0.0057295780f) {
        return degrees + 360.0f;
    }
    if (degrees > 359.99426f) {
        return degrees - 360.0f;
    }
    return degrees;
}

// The axis may have any length, but one too short to normalise gives identity. Half the angle is
// stored: 90 degrees about y gives y = w = 0.7071.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::zero) {
        return identity;
    }
    double half = degrees * kDegToRad * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up) * AngleAxis(xDegrees, Vector3::right) *
           AngleAxis(zDegrees, Vector3::forward);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    // The order matters: up x forward gives +x, while the reverse would mirror the basis.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::zero) {
        // `up` is parallel to `forward`: any right axis perpendicular to f will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up : Vector3::forward, f).Normalized();
    }
    // Recomputed because the caller's `up` need not be perpendicular to `forward`.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation, so flipping b selects the shorter arc. It also keeps the
    // blend of two unit quaternions at least 0.7071 long, so normalising it never meets a zero
    // length.
    const float sign = Dot(a, bIn) < 0.0f ? -1.0f : 1.0f;
    const Quaternion b{bIn.x * sign, bIn.y * sign, bIn.z * sign, bIn.w * sign};
    const Quaternion blend{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t};
    return blend.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Near-equal rotations, under about 3.6 degrees apart, would divide by a sine close to zero.
    // This also keeps values above 1 from rounding out of acos.
    if (cosTheta > 0.9995f) {
        return Lerp(a, b, t);
    }
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    // The weights keep unit length: at theta = 60 degrees and t = 0.5 both are 0.577.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The absolute value makes q and -q count as equal, and the test for 1 stops rounding from handing
// acos a value outside its domain. Doubling undoes the stored half angle.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a, b));
    return d >= 1.0f ? 0.0f : static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return identity;
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of Ry * Rx * Rz: m12 = -sin(x), m02 / m22 give y,
    // m10 / m11 give z. Work in double so near-identity rotations stay exact.
    double qx = x, qy = y, qz = z, qw = w;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // Never negative, so x is recovered within -90..90 and other inputs return as an equivalent
    // triple: Euler(120, 0, 0) reads back as (60, 180, 180).
    double cosX = std::hypot(m10, m11);
    double ax = std::atan2(-m12, cosX);
    double ay;
    double az;
    if (cosX > kGimbalCosine) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // With z fixed at 0, y carries the whole turn: at x = 90, y = 30 and z = 10 come back as y
        // = 20.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return {ToStorageAngleRange(static_cast<float>(ax * kRadToDeg)),
            ToStorageAngleRange(static_cast<float>(ay * kRadToDeg)),
            ToStorageAngleRange(static_cast<float>(az * kRadToDeg))};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    // The factor 2 is folded into t, so two cross products serve both terms; the formula needs
    // unit length.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine
