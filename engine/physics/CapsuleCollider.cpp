/*
 * Keeps a capsule's measurements; a value that IsUsableExtent turns down leaves the old one in
 * place and ShapeChanged uncalled.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeInput.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (IsUsableExtent(*this, "center", {center.x, center.y, center.z}, true)) {
        m_center = center;
        ShapeChanged();
    }
}

void CapsuleCollider::SetRadius(float radius) {
    if (IsUsableExtent(*this, "radius", {radius})) {
        m_radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (IsUsableExtent(*this, "height", {height})) {
        m_height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(Axis direction) {
    // Stored without a check, so even setting the same axis again calls ShapeChanged.
    m_direction = direction;
    ShapeChanged();
}

}  // namespace engine
