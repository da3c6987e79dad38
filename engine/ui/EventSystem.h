#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Routes the primary pointer to the UI, once a frame before Update. Raycasts
// the graphics of every canvas, topmost first (higher canvas sort order, then
// later in the hierarchy), and delivers each event to the nearest object up
// the hierarchy from the hit that has a handler for it (every enabled handler
// component of that object is called).
//
// Touch semantics, the same with a mouse: enter and exit happen only while
// the pointer is held (entering on press, exiting on release), so sliding a
// finger from one element to another exits the first and enters the second.
// Release, click and drag go to the element where the press began; a click
// needs the release over that same element; a drag starts once the pointer
// has moved dragThreshold pixels, and a drag taken over by another element
// (a scroll view under a button) releases the press without a click.
//
// Disabled, it delivers nothing; disabling it mid-press releases and exits
// what was pressed, so no button stays pressed.
class EventSystem final : public Behaviour {
public:
    float dragThreshold = 8.0f;  // pixels

    // The latest event system created that still exists (enabled or not), or nullptr.
    static EventSystem* current() { return s_current; }

    // Every raycast target under the point, topmost first; whether there was any.
    bool RaycastAll(const Vector2& screenPos, std::vector<GameObject*>& hits);
    // Whether the pointer is over a raycast target of the UI.
    bool IsPointerOverGameObject();
    // The object a quick tap at the point would click (or, with nothing to
    // click, press): the nearest handler up from the topmost hit; nullptr
    // when the point hits nothing that handles it.
    GameObject* TapReceiverAt(const Vector2& screenPos);

    // One frame of pointer input; called by the UI module while enabled.
    void Process();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameObject* RaycastTop(const Vector2& screenPos);
    void BeginPress(GameObject* hit, const Vector2& position);
    void MovePointer(GameObject* hit, const Vector2& position);
    void BeginDrag();
    void EndPress(GameObject* hit);
    void CancelPress();
    void SetHover(GameObject* object);
    void ResetPress();
    const PointerEventData& EventData();

    static inline EventSystem* s_current = nullptr;

    PointerEventData m_event;
    bool m_pressActive = false;
    Ref<GameObject> m_pressObject;
    Ref<GameObject> m_clickObject;
    Ref<GameObject> m_dragObject;
    Ref<GameObject> m_hoverObject;
    std::vector<GameObject*> m_hits;
};

}  // namespace engine
