/*
 * Places the node on a ray through the centre of the element's screen rectangle, at a distance
 * worked out from the rectangle's width.
 */
#include "game/ui/UiModelAnchor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void UiModelAnchor::LateUpdate() {
    if (!m_camera || !m_node) {
        return;
    }
    const engine::ScreenRect rect = engine::RectTransform::Of(gameObject()).screenRect();
    // The width is a divisor below.
    if (rect.width <= 0.0f) {
        return;
    }
    const float tanHalfView = std::tan(m_camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // For example, 3 metres, a screen 1000 high, a width of 300 and a 90 degree view give 3 * 1000
    // / (300 * 2 * 1) = 5.
    const float distance =
        m_modelWidth * static_cast<float>(engine::Screen::height()) / (rect.width * 2.0f * tanHalfView);
    const engine::Camera::Ray ray =
        m_camera->ScreenPointToRay({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    m_node->SetPosition(ray.origin + ray.direction * distance);
}
