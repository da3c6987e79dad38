/*
 * A sphere-shaped collider whose centre and radius are read directly but changed only through
 * setters that can refuse input.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);

private:
    Vector3 m_center = Vector3::zero;
    float m_radius = 0.5f;
};

}  // namespace engine
