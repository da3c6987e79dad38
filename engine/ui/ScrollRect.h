#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: the content (a child of the viewport, usually larger than
// it) is dragged inside the viewport, which clips it. After a release the
// content glides on and slows down; past its edges it springs back (Elastic),
// stops at them (Clamped) or goes anywhere (Unrestricted). Runs on real time,
// so lists scroll on a paused game.
class ScrollRect final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes to close most of the gap
    bool inertia = true;
    // Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;

    // Raised with normalizedPosition in every frame the content moved.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // The clipping rectangle the content scrolls in; the scroll view's own
    // rectangle unless set.
    RectTransform* viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport);

    // Per axis, 0 with the content's left or bottom edge at the viewport's,
    // 1 with its right or top edge at the viewport's (0 when it fits inside).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    // Pixels per second.
    Vector2 velocity() const { return m_velocity; }

    void Awake() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };

    Bounds ViewBounds() const;
    Bounds RawContentBounds() const;
    // The content's bounds as the edges see them: at least viewport-sized.
    Bounds ContentBounds() const;
    static Vector2 HiddenLength(const Bounds& view, const Bounds& content);
    // How far the content, moved by `delta` pixels, must move back to fill the viewport.
    Vector2 OverflowOffset(const Vector2& delta) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(const Vector2& pixels);
    Vector2 Glide(Vector2 position, const Vector2& offset, float deltaTime);
    Vector2 KeepAxes(const Vector2& delta) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    bool m_previousKnown = false;
};

}  // namespace engine
