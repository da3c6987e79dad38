/*
 * Converts between screen pixels and world space for a perspective camera. Both directions use the
 * same half extents at unit depth, which is what makes them inverses.
 */
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Half the view's width and height at one unit in front of the camera.
Vector2 HalfExtentAtUnitDepth(float fieldOfView) {
    // At 60 degrees on 1280x720, the half height is tan(30°) = 0.577 and the half width 0.577 *
    // 1.778 = 1.026.
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * (height > 0.0f ? width / height : 1.0f), halfHeight};
}

}  // namespace

// Left-handed view: +x right and +y up on screen, looking along +z.
Camera::Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector2 half = HalfExtentAtUnitDepth(fieldOfView);
    // Pixels become -1..1 across the screen first: x = 960 of 1280 gives 0.5, halfway from the
    // centre to the right edge.
    const float x = (screenPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f) * half.x;
    const float y = (screenPoint.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f) * half.y;
    const Transform& view = transform();
    return {view.position(), view.TransformDirection(Vector3(x, y, 1.0f)).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform& view = transform();
    const Vector3 local = view.InverseTransformDirection(worldPoint - view.position());
    // Dividing by a depth of zero or less would fail or mirror the point, so only the depth is
    // returned.
    if (local.z <= 0.0f) {
        return {0.0f, 0.0f, local.z};
    }
    const Vector2 half = HalfExtentAtUnitDepth(fieldOfView);
    const float x = (local.x / local.z / half.x + 1.0f) * 0.5f * static_cast<float>(Screen::width());
    const float y = (local.y / local.z / half.y + 1.0f) * 0.5f * static_cast<float>(Screen::height());
    return {x, y, local.z};
}

}  // namespace engine
