/*
 * Describes a capsule by centre, radius, total height and axis, changed through setters so that
 * ShapeChanged can follow each accepted value.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    // Total height, end cap to end cap, along `direction`.
    float height() const { return m_height; }
    void SetHeight(float height);
    Axis direction() const { return m_direction; }
    void SetDirection(Axis direction);

private:
    Vector3 m_center = Vector3::zero;
    float m_radius = 0.5f;
    // Includes both caps: with radius 0.5, a height of 2 leaves a straight middle of 1.
    float m_height = 2.0f;
    Axis m_direction = Axis::Y;
};

}  // namespace engine
