#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    // Full edge lengths in the object's local space (scaled by its transform).
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);

private:
    Vector3 m_center = Vector3::zero;
    Vector3 m_size = Vector3::one;
};

}  // namespace engine
