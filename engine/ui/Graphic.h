#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class RectTransform;

// Base of everything a canvas draws: a colour, and whether the element
// catches the pointer. Needs a RectTransform on its object and adds one when
// the object has none (add a RectTransform before the graphic, not after).
class Graphic : public Behaviour {
public:
    Color color;
    // Off: the pointer goes through to whatever is below.
    bool raycastTarget = true;

    RectTransform& rectTransform();
    bool IsHitAt(float x, float y, const ScreenRect& clip);

    // A multiplier on the colour that widgets own (a button's pressed tint),
    // so the element's own colour stays what the scene set.
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    // The product of the CanvasGroup alphas above the element, as its canvas
    // last collected it for drawing.
    float groupAlpha() const { return m_groupAlpha; }

    // Appends this element's quads, cut to `clip`.
    virtual void Draw(DrawList2D& list, const ScreenRect& clip) = 0;

    void Awake() override;

protected:
    Color drawColor() const;
    // Whether anything of `rect` would show inside `clip`.
    static bool IsVisible(const ScreenRect& rect, const ScreenRect& clip);

private:
    friend class Canvas;

    RectTransform* m_rectTransform = nullptr;
    Color m_tint;
    float m_groupAlpha = 1.0f;
};

}  // namespace engine
