/*
 * Keeps a box's centre and size, and calls ShapeChanged only after IsUsableExtent has accepted and
 * the setter stored the new value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeInput.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (IsUsableExtent(*this, "center", {center.x, center.y, center.z}, true)) {
        m_center = center;
        ShapeChanged();
    }
}

void BoxCollider::SetSize(const Vector3& size) {
    if (IsUsableExtent(*this, "size", {size.x, size.y, size.z})) {
        m_size = size;
        ShapeChanged();
    }
}

}  // namespace engine
