#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

Camera::Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * (height > 0.0f ? width / height : 1.0f);
    // Left-handed view: +x right and +y up on screen, looking along +z.
    const float x = (screenPoint.x / width * 2.0f - 1.0f) * halfWidth;
    const float y = (screenPoint.y / height * 2.0f - 1.0f) * halfHeight;
    const Transform& view = transform();
    return {view.position(), view.TransformDirection(Vector3(x, y, 1.0f)).Normalized()};
}

}  // namespace engine
