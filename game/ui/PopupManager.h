#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class EventSystem;
}

class Popup;

// The popup stack of one UI canvas, on its root object; its popups are
// objects below it. The top entry is the popup shown (or about to be).
// Opening over a shown popup first plays the lower one's disappear clip (it
// stays on the stack, hidden) and then opens the new one; closing the top
// pops it and opens the one below again.
//
// While one of its popups plays a clip the manager is acting: other
// transitions of this manager are dropped (not queued), and the scene's UI
// takes no input (the EventSystem is switched off), so no button can be
// pressed mid-transition. With several managers in a scene the UI takes
// input only while none of them is acting. The stack holds references only:
// popups belong to their scene.
class PopupManager : public engine::Behaviour {
public:
    bool PopupActing() const { return m_popupActing; }
    // Bottom first; back() is the top. Entries of destroyed popups read empty.
    const std::vector<engine::Ref<Popup>>& Popups() const { return m_popups; }

    // Dropped while acting, for a popup not ready, or for the popup on top.
    // Over another popup: that one closes first; with popSelf it also leaves
    // the stack at once, so closing the new popup will not bring it back.
    void OpenPopup(Popup& popup, bool popSelf);
    // Closes the top popup (it stays on the stack) and, once the manager is
    // idle, pushes and opens newPopup. Nothing on an empty stack.
    void ClosePreviousAndOpenNewPopup(Popup& newPopup);
    // Closes and pops the top popup, then opens the new top once idle.
    void CloseTopPopup();
    // Closes the top popup and empties the stack; nothing reopens.
    void ClearPopupStack();
    void SetPopupActing(bool state);

    // Whether any enabled manager is acting now.
    static bool AnyActing();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Popup* Top() const;
    void PushPopup(Popup& popup);
    void OpenPrevious();
    void ClosePrevious();
    engine::Sequence OpenPreviousRoutine(engine::Ref<Popup> popup);
    engine::Sequence ClosePreviousRoutine(engine::Ref<Popup> popup);
    // The UI takes input exactly while no manager acts.
    void RefreshEventSystem();

    static inline std::vector<PopupManager*> s_enabled;

    bool m_popupActing = false;
    std::vector<engine::Ref<Popup>> m_popups;
    engine::Ref<engine::EventSystem> m_eventSystem;
};
