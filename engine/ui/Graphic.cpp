/*
 * Gives UI elements their cached RectTransform, the hit and visibility tests against a clip, and
 * the colour they draw with.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (m_rectTransform == nullptr) {
        m_rectTransform = &RectTransform::Of(gameObject());
    }
    return *m_rectTransform;
}

bool Graphic::IsHitAt(float x, float y, const ScreenRect& clip) {
    return clip.Contains(x, y) && rectTransform().screenRect().Contains(x, y);
}

void Graphic::Awake() {
    rectTransform();
}

Color Graphic::drawColor() const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * m_groupAlpha};
}

// The comparisons are strict: a rect that only touches the clip's edge, such as one starting at x
// 100 where the clip ends, is not visible.
bool Graphic::IsVisible(const ScreenRect& rect, const ScreenRect& clip) {
    return rect.width > 0.0f && rect.height > 0.0f && rect.x < clip.x + clip.width &&
           clip.x < rect.x + rect.width && rect.y < clip.y + clip.height && clip.y < rect.y + rect.height;
}

}  // namespace engine
