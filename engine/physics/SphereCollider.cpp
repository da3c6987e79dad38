/*
 * Stores a sphere's centre or radius once IsUsableExtent accepts it, then calls ShapeChanged; a
 * refused value changes nothing. Only the centre may be negative.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeInput.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (IsUsableExtent(*this, "center", {center.x, center.y, center.z}, true)) {
        m_center = center;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float radius) {
    if (IsUsableExtent(*this, "radius", {radius})) {
        m_radius = radius;
        ShapeChanged();
    }
}

}  // namespace engine
