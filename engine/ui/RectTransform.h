#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class GameObject;

// The rectangle of a UI element, beside its object's Transform. The rectangle
// is placed inside the parent's rectangle (or the canvas, for a canvas root):
// the anchors pick a point or a stretch of the parent, anchoredPosition moves
// the pivot away from it, sizeDelta adds to the stretch. Positions and sizes
// are canvas units; the canvas scale turns them into screen pixels. The
// Transform's local x/y scale scales the element and everything below it
// about its pivot, so press animations work on UI too.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // Children are drawn and hit only inside this rectangle (scroll viewports).
    bool clipsChildren = false;

    // The object's RectTransform, added when it has none yet.
    static RectTransform& Of(GameObject& object);

    // Anchors both corners to the parent's corners with no extra size: the
    // element covers its parent.
    void StretchToParent();
    void SetAnchors(const Vector2& min, const Vector2& max);

    struct Frame {
        ScreenRect rect;            // where the element is on screen, in pixels
        Vector2 scale{1.0f, 1.0f};  // screen pixels per canvas unit of its own size
    };

    Frame screenFrame() const;
    ScreenRect screenRect() const { return screenFrame().rect; }
    // The canvas scale times the Transform scales down to here.
    Vector2 pixelScale() const { return screenFrame().scale; }
    // Screen pixels per canvas unit of anchoredPosition and sizeDelta.
    Vector2 parentPixelScale() const { return ParentFrame().scale; }

    // The canvas on this object, when it is a canvas's root.
    const Canvas* canvas() const { return m_canvas; }

private:
    friend class Canvas;

    Frame ParentFrame() const;
    const RectTransform* ParentRect() const;
    Vector2 localScale2D() const;

    const Canvas* m_canvas = nullptr;
    // The parent's RectTransform, looked up again when the parent changes.
    mutable const Transform* m_parentSeen = nullptr;
    mutable Ref<RectTransform> m_parentRect;
};

}  // namespace engine
