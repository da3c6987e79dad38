/*
 * Turns one frame's pointer state into enter, down, drag, up, click and exit calls on UI objects.
 * Process raycasts once, then works in a fixed order: end an old press, begin a new one, move,
 * end. BeginPress looks up the receivers for the whole press and keeps them in Ref members; only
 * the hover object is looked up again as the pointer moves. Every delivery passes the shared
 * m_event, whose pressedObject EventData refreshes just before the call.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIModule.h"

namespace engine {

namespace {

template <class Handler>
bool IsLiveHandler(Component& component) {
    // The cast goes sideways, from Component to an interface the concrete class also inherits, so
    // handlers need no registration.
    return dynamic_cast<Handler*>(&component) != nullptr && component.isActiveAndEnabled() &&
           !component.IsDestroyRequested();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        if (IsLiveHandler<Handler>(object.GetComponentAt(i))) {
            return true;
        }
    }
    return false;
}

// The hit object or its nearest ancestor with a handler of that kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* hit) {
    // A null hit skips the loop, so callers can pass a raycast miss straight in.
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (HasHandler<Handler>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls every live handler of the object; the list is read afresh each step
// because a handler may add components.
template <class Handler>
void Deliver(GameObject* object, void (Handler::*callback)(const PointerEventData&),
             const PointerEventData& event) {
    if (object == nullptr) {
        return;
    }
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        // Tested right before each call, so a component that an earlier handler disabled or marked
        // for destruction is passed over.
        if (IsLiveHandler<Handler>(component)) {
            (dynamic_cast<Handler*>(&component)->*callback)(event);
        }
    }
}

// Calls visit(object) for each raycast target under the point, topmost
// first, until it returns false. Without a UI module no canvas is enabled.
template <class Visit>
void VisitHits(const Vector2& screenPos, Visit&& visit) {
    const UIModule* ui = UIModule::Current();
    if (ui == nullptr) {
        return;
    }
    const std::vector<Canvas*>& canvases = ui->canvases();
    // Both loops run backwards because the lists are in draw order, where the last entry is on
    // top.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<CanvasItem>& items = (*canvas)->CollectGraphics();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic& graphic = *item->graphic;
            // The clip is part of the test: what is scrolled out of its viewport cannot be hit.
            if (graphic.raycastTarget && graphic.IsHitAt(screenPos.x, screenPos.y, item->clip) &&
                !visit(graphic.gameObject())) {
                return;
            }
        }
    }
}

}  // namespace

bool EventSystem::RaycastAll(const Vector2& screenPos, std::vector<GameObject*>& hits) {
    hits.clear();
    VisitHits(screenPos, [&hits](GameObject& object) {
        hits.push_back(&object);
        return true;
    });
    return !hits.empty();
}

bool EventSystem::IsPointerOverGameObject() {
    return RaycastAll(Input::pointerPosition(), m_hits);
}

// Both lookups start from the same topmost hit, and a click handler wins even when it sits further
// up the hierarchy than a down handler.
GameObject* EventSystem::TapReceiverAt(const Vector2& screenPos) {
    GameObject* hit = RaycastTop(screenPos);
    GameObject* clicked = FindHandlerObject<IPointerClickHandler>(hit);
    return clicked != nullptr ? clicked : FindHandlerObject<IPointerDownHandler>(hit);
}

// A press and a release can both arrive in one frame: a tap quicker than a
// frame (pointer no longer held), or the end of one press and the start of the
// next (held again).
void EventSystem::Process() {
    const bool down = Input::GetPointerDown();
    const bool up = Input::GetPointerUp();
    // Without an edge or a running press there is nothing to route, so idle frames skip the
    // raycast.
    if (!down && !up && !m_pressActive) {
        return;
    }
    const Vector2 position = Input::pointerPosition();
    GameObject* hit = RaycastTop(position);
    // A release and a new press came in one frame. BeginPress overwrites the receivers, so the old
    // press has to end first or its objects would miss their pointer up.
    if (down && m_pressActive) {
        EndPress(hit);
    }
    if (down) {
        BeginPress(hit, position);
    }
    // Read again because a down handler may disable this component, which cancels the press. On
    // the press frame itself the distance is zero, so a positive dragThreshold starts no drag yet.
    if (m_pressActive) {
        MovePointer(hit, position);
    }
    // A release with the pointer held again belongs to the previous press, which was ended above;
    // the new one goes on.
    if (up && m_pressActive && !Input::IsPointerHeld()) {
        EndPress(hit);
    }
}

void EventSystem::Awake() {
    s_current = this;
    UIModule::For(*this);  // says so when nothing would route the events
}

void EventSystem::OnDisable() {
    CancelPress();
}

void EventSystem::OnDestroy() {
    // A newer event system may have taken the slot; that one stays current.
    if (s_current == this) {
        s_current = nullptr;
    }
}

GameObject* EventSystem::RaycastTop(const Vector2& screenPos) {
    GameObject* top = nullptr;
    VisitHits(screenPos, [&top](GameObject& object) {
        top = &object;
        return false;
    });
    return top;
}

void EventSystem::BeginPress(GameObject* hit, const Vector2& position) {
    m_pressActive = true;
    m_event = {};
    m_event.position = position;
    m_event.pressPosition = position;
    SetHover(FindHandlerObject<IPointerEnterHandler>(hit));
    // Separate lookups can give different objects: over a button in a scroll view, down and click
    // can go to the button and the drag to the view.
    m_pressObject = FindHandlerObject<IPointerDownHandler>(hit);
    m_clickObject = FindHandlerObject<IPointerClickHandler>(hit);
    m_dragObject = FindHandlerObject<IDragHandler>(hit);
    Deliver(m_pressObject.Get(), &IPointerDownHandler::OnPointerDown, EventData());
}

void EventSystem::MovePointer(GameObject* hit, const Vector2& position) {
    m_event.delta = position - m_event.position;
    m_event.position = position;
    SetHover(FindHandlerObject<IPointerEnterHandler>(hit));
    // Measured from where the press began, not from the last frame, and compared squared: with a
    // threshold of 8, a move of (6, 6) gives 72 >= 64 and starts a drag, (5, 5) gives 50 and does
    // not.
    const bool movedFar = (position - m_event.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold;
    if (!m_event.dragging && m_dragObject && movedFar) {
        BeginDrag();
    }
    // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by an OnDrag
    // carrying this frame's delta only.
    if (m_event.dragging && m_event.delta != Vector2::zero) {
        Deliver(m_dragObject.Get(), &IDragHandler::OnDrag, EventData());
    }
}

void EventSystem::BeginDrag() {
    m_event.dragging = true;
    // Another object takes the drag over: the pressed one gets its up now, and clearing the
    // reference keeps EndPress from sending a second.
    if (m_pressObject != m_dragObject) {
        Deliver(m_pressObject.Get(), &IPointerUpHandler::OnPointerUp, EventData());
        m_pressObject = nullptr;
    }
    if (m_clickObject != m_dragObject) {
        m_clickObject = nullptr;
    }
    Deliver(m_dragObject.Get(), &IDragHandler::OnBeginDrag, EventData());
}

void EventSystem::EndPress(GameObject* hit) {
    Deliver(m_pressObject.Get(), &IPointerUpHandler::OnPointerUp, EventData());
    GameObject* clicked = m_clickObject.Get();
    // Compares handler objects, not graphics: pressing a button's label and releasing on its
    // background still clicks.
    if (clicked != nullptr && FindHandlerObject<IPointerClickHandler>(hit) == clicked) {
        Deliver(clicked, &IPointerClickHandler::OnPointerClick, EventData());
    }
    if (m_event.dragging) {
        Deliver(m_dragObject.Get(), &IDragHandler::OnEndDrag, EventData());
    }
    SetHover(nullptr);
    ResetPress();
}

// Ends a press like EndPress but without a click, since there is no release to judge.
void EventSystem::CancelPress() {
    if (!m_pressActive) {
        return;
    }
    Deliver(m_pressObject.Get(), &IPointerUpHandler::OnPointerUp, EventData());
    if (m_event.dragging) {
        Deliver(m_dragObject.Get(), &IDragHandler::OnEndDrag, EventData());
    }
    SetHover(nullptr);
    ResetPress();
}

void EventSystem::SetHover(GameObject* object) {
    GameObject* previous = m_hoverObject.Get();
    if (object == previous) {
        return;
    }
    Deliver(previous, &IPointerExitHandler::OnPointerExit, EventData());
    m_hoverObject = object;
    Deliver(object, &IPointerEnterHandler::OnPointerEnter, EventData());
}

// Leaves m_hoverObject alone; both callers clear it through SetHover first, so that the exit is
// delivered.
void EventSystem::ResetPress() {
    m_pressActive = false;
    m_pressObject = nullptr;
    m_clickObject = nullptr;
    m_dragObject = nullptr;
    m_event.dragging = false;
}

const PointerEventData& EventSystem::EventData() {
    // Falls back to the click object when nothing handled the down. Null once a drag by another
    // object has cleared both.
    m_event.pressedObject = m_pressObject ? m_pressObject.Get() : m_clickObject.Get();
    return m_event;
}

}  // namespace engine
