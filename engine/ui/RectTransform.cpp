/*
 * Works out where an element is on screen by climbing the parent chain on demand. screenFrame asks
 * ParentFrame, which asks the parent's screenFrame, until a canvas root or an element without a
 * parent RectTransform ends the climb with the whole screen. No frame is stored, so a changed
 * anchor or scale shows at the next call, and the cost grows with the depth of the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The point keeps its place: x 100, width 200, scaled by 0.5 about x 200 gives x 150, width 100.
ScreenRect ScaleAboutPoint(const ScreenRect& rect, const Vector2& point, const Vector2& scale) {
    return {point.x + (rect.x - point.x) * scale.x, point.y + (rect.y - point.y) * scale.y,
            rect.width * scale.x, rect.height * scale.y};
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    anchoredPosition = Vector2::zero;
    sizeDelta = Vector2::zero;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
}

RectTransform::Frame RectTransform::screenFrame() const {
    // A canvas root fills the screen whatever its own anchors, size and local scale say.
    if (m_canvas != nullptr) {
        const float s = m_canvas->scaleFactor();
        return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                {s, s}};
    }
    const Frame parent = ParentFrame();
    const ScreenRect& p = parent.rect;
    const Vector2 cornerMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vector2 cornerMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // With equal anchors the stretch is zero and sizeDelta is the whole size. Parent 800 pixels
    // wide at scale 2, anchors 0.25 to 0.75, sizeDelta 20: 400 + 40 = 440 pixels.
    const Vector2 size{cornerMax.x - cornerMin.x + sizeDelta.x * parent.scale.x,
                       cornerMax.y - cornerMin.y + sizeDelta.y * parent.scale.y};
    const Vector2 pivotPoint{
        cornerMin.x + (cornerMax.x - cornerMin.x) * pivot.x + anchoredPosition.x * parent.scale.x,
        cornerMin.y + (cornerMax.y - cornerMin.y) * pivot.y + anchoredPosition.y * parent.scale.y};
    const ScreenRect unscaled{pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x,
                              size.y};
    // The element's own scale comes in after placement, so it resizes about the pivot without
    // moving it, and is multiplied into the scale the children receive.
    const Vector2 own = localScale2D();
    return {ScaleAboutPoint(unscaled, pivotPoint, own), {parent.scale.x * own.x, parent.scale.y * own.y}};
}

// Elements outside any canvas are laid out on the whole screen at one pixel
// per unit.
RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->screenFrame();
    }
    return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
            {1.0f, 1.0f}};
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    // An empty result is looked up again on each call, so a RectTransform added to the same parent
    // later is still found.
    if (parent != m_parentSeen || !m_parentRect) {
        m_parentSeen = parent;
        m_parentRect = parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    return m_parentRect.Get();
}

Vector2 RectTransform::localScale2D() const {
    const Vector3& scale = transform().localScale();
    return {scale.x, scale.y};
}

}  // namespace engine
