/*
 * Moves a content rectangle inside a viewport by finger, then by its own momentum. The arithmetic
 * is in screen pixels; canvas units appear just where the content's anchoredPosition is read or
 * written. OnBeginDrag notes the starting points, OnDrag places the content from them, and
 * LateUpdate measures the speed meanwhile, which Glide uses up after OnEndDrag. Dragging and
 * gliding share OverflowOffset as their rule for the edges. LateUpdate also compares positions
 * between frames to raise onValueChanged, whoever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kRestSpeed = 1.0f;  // pixels per second below which gliding stops
// Pixels left to the edge at which the spring finishes at once; its exponential approach would
// otherwise keep creeping.
constexpr float kSnapDistance = 0.5f;

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Content smaller than the viewport counts as viewport-sized, grown about its
// pivot, so it rests where its pivot puts it.
void FitToView(float& contentMin, float& contentMax, float viewMin, float viewMax, float pivot) {
    const float size = contentMax - contentMin;
    const float viewSize = viewMax - viewMin;
    if (size >= viewSize) {
        return;
    }
    // The pivot's place stays fixed while the range grows: content 40 to 80 in a view 0 to 100
    // with pivot 1 becomes -20 to 80, so the right edge is still at 80.
    const float centre = (contentMin + contentMax) * 0.5f - (viewSize - size) * (pivot - 0.5f);
    contentMin = centre - viewSize * 0.5f;
    contentMax = centre + viewSize * 0.5f;
}

// The result is the signed move that closes the gap. In a view 0 to 100, content at 10 to 210
// gives -10 and content at -130 to 70 gives 30. The small tolerance keeps rounding errors from
// counting as a gap.
float AxisOverflow(float viewMin, float viewMax, float contentMin, float contentMax) {
    const float belowMin = viewMin - contentMin;
    const float aboveMax = viewMax - contentMax;
    if (belowMin < -0.001f) {
        return belowMin;
    }
    return aboveMax > 0.001f ? aboveMax : 0.0f;
}

// Dragging past an edge moves the content less and less the further it goes,
// never more than a viewport's length.
float RubberDelta(float overStretch, float viewSize) {
    // For 100 pixels of overshoot in a 500 pixel view: (1 - 1 / 1.11) * 500, about 49.5 pixels.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
    if (viewport != nullptr) {
        viewport->clipsChildren = true;
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 normalized;
    if (!m_content) {
        return normalized;
    }
    const Bounds view = ViewBounds();
    const Bounds content = RawContentBounds();
    const Vector2 hidden = HiddenLength(view, content);
    for (int axis = 0; axis < 2; ++axis) {
        if (At(hidden, axis) > 0.0f) {
            // View 0 to 100 and content -50 to 250 hide 200 pixels, so the value is 50 / 200 =
            // 0.25. It is not clamped: content pulled past an edge reads below 0 or above 1.
            At(normalized, axis) = (At(view.min, axis) - At(content.min, axis)) / At(hidden, axis);
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    if (!m_content) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds content = RawContentBounds();
    const Vector2 hidden = HiddenLength(view, content);
    Vector2 pixels = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (At(hidden, axis) > 0.0f) {
            // Adds the distance from the present edge to the wanted one, so anchors and pivot need
            // not be considered. An axis whose content fits is left alone. The velocity is not
            // touched, so a glide under way carries on.
            At(pixels, axis) +=
                At(view.min, axis) - At(position, axis) * At(hidden, axis) - At(content.min, axis);
        }
    }
    SetContentPosition(pixels);
}

void ScrollRect::Awake() {
    // A viewport set before Awake is kept.
    if (!m_viewport) {
        SetViewport(&RectTransform::Of(gameObject()));
    }
}

void ScrollRect::LateUpdate() {
    if (!m_content) {
        return;
    }
    const float deltaTime = Time::unscaledDeltaTime();
    Vector2 position = ContentPosition();
    if (!m_dragging && deltaTime > 0.0f) {
        const Vector2 offset = OverflowOffset(Vector2::zero);
        if (offset != Vector2::zero || m_velocity != Vector2::zero) {
            position = Glide(position, offset, deltaTime);
            SetContentPosition(position);
        }
    }
    // Blends toward the measured speed: a 0.02 second frame takes a fifth of the difference, and
    // the cap stops frames longer than 0.1 seconds from overshooting. A finger held still lets the
    // speed fade, so letting go after a pause does not fling the content.
    if (m_dragging && inertia && deltaTime > 0.0f && m_previousKnown) {
        const Vector2 measured = (position - m_previousPosition) / deltaTime;
        m_velocity += (measured - m_velocity) * std::min(1.0f, deltaTime * 10.0f);
    }
    const bool moved = m_previousKnown && position != m_previousPosition;
    // Stored before the event is raised, so a handler that moves the content causes another event
    // in the next frame.
    m_previousPosition = position;
    m_previousKnown = true;
    if (moved) {
        onValueChanged.Raise(normalizedPosition());
    }
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    // A touch stops a running glide, even if no drag follows.
    m_velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!m_content) {
        return;
    }
    m_dragging = true;
    m_velocity = Vector2::zero;
    // From the press, not from where the drag was recognised, so the content
    // stays under the finger.
    m_pointerStart = event.pressPosition;
    // OnDrag adds the pointer's whole travel to this start, so errors do not build up from event
    // to event.
    m_contentStart = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!m_dragging || !m_content) {
        return;
    }
    Vector2 position = m_contentStart + KeepAxes(event.position - m_pointerStart);
    // OverflowOffset measures from where the content stands now, hence the difference and not the
    // target itself.
    const Vector2 offset = OverflowOffset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f) {
                // Adding the offset put the content exactly on the edge; this gives back a damped
                // part of the overshoot. Clamped content skips it and stays on the edge.
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.max, axis) - At(view.min, axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, for Glide to continue with.
    m_dragging = false;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const ScreenRect view = m_viewport ? m_viewport->screenRect() : ScreenRect{};
    return {{view.x, view.y}, {view.x + view.width, view.y + view.height}};
}

ScrollRect::Bounds ScrollRect::RawContentBounds() const {
    const ScreenRect content = m_content->screenRect();
    return {{content.x, content.y}, {content.x + content.width, content.y + content.height}};
}

// How much of the content the viewport cannot show, per axis.
Vector2 ScrollRect::HiddenLength(const Bounds& view, const Bounds& content) {
    // Negative on an axis where the content is smaller; callers act on positive lengths.
    return (content.max - content.min) - (view.max - view.min);
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds bounds = RawContentBounds();
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        FitToView(At(bounds.min, axis), At(bounds.max, axis), At(view.min, axis), At(view.max, axis),
                  At(m_content->pivot, axis));
    }
    return bounds;
}

Vector2 ScrollRect::OverflowOffset(const Vector2& delta) const {
    // A zero offset switches off spring, rubber and clamp together.
    if (movementType == MovementType::Unrestricted) {
        return Vector2::zero;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vector2 offset{
        AxisOverflow(view.min.x, view.max.x, content.min.x + delta.x, content.max.x + delta.x),
        AxisOverflow(view.min.y, view.max.y, content.min.y + delta.y, content.max.y + delta.y)};
    return KeepAxes(offset);
}

Vector2 ScrollRect::ContentPosition() const {
    // anchoredPosition is in the parent's units, so the parent's scale applies: 30 units at scale
    // 2 are 60 pixels. SetContentPosition must divide by the same scale.
    const Vector2 scale = m_content->parentPixelScale();
    return {m_content->anchoredPosition.x * scale.x, m_content->anchoredPosition.y * scale.y};
}

void ScrollRect::SetContentPosition(const Vector2& pixels) {
    const Vector2 scale = m_content->parentPixelScale();
    m_content->anchoredPosition = {pixels.x / scale.x, pixels.y / scale.y};
}

// One frame without a finger: springs back over an edge, else glides on and
// slows down; Clamped content is held inside its edges.
Vector2 ScrollRect::Glide(Vector2 position, const Vector2& offset, float deltaTime) {
    const Vector2 start = position;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(m_velocity, axis);
        const float overflow = At(offset, axis);
        if (movementType == MovementType::Elastic && overflow != 0.0f) {
            // The exponential makes the spring independent of the frame rate: with elasticity 0.1,
            // about 95% of the gap is closed after 0.1 seconds, however many frames that took. The
            // lower bound avoids a division by zero.
            const float step = overflow * (1.0f - std::exp(-3.0f * deltaTime / std::max(elasticity, 1e-4f)));
            At(position, axis) += std::abs(overflow - step) < kSnapDistance ? overflow : step;
            speed = 0.0f;
        } else if (inertia) {
            // The power spreads the loss over time: at 0.135, a speed of 1000 is 135 after one
            // second at any frame rate.
            speed *= std::pow(decelerationRate, deltaTime);
            speed = std::abs(speed) < kRestSpeed ? 0.0f : speed;
            At(position, axis) += speed * deltaTime;
        } else {
            speed = 0.0f;
        }
    }
    m_velocity = KeepAxes(m_velocity);
    if (movementType == MovementType::Clamped) {
        // The content itself has not moved yet, so the edges are tested with this frame's step as
        // the delta.
        const Vector2 clamp = OverflowOffset(position - start);
        position += clamp;
        for (int axis = 0; axis < 2; ++axis) {
            if (At(clamp, axis) != 0.0f) {
                At(m_velocity, axis) = 0.0f;
            }
        }
    }
    // The mask is applied to the step, not to the position, which would send a locked axis to
    // zero.
    return KeepAxes(position - start) + start;
}

Vector2 ScrollRect::KeepAxes(const Vector2& delta) const {
    return {horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
}

}  // namespace engine
