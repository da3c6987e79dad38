/*
 * Moves between popups so that the next one opens only after the last has closed. A popup's Close
 * returns while its clip still runs, so whatever follows it waits in a routine that checks
 * m_popupActing each frame; the popups set and clear that flag through SetPopupActing. Enabled
 * managers share the list s_enabled, and the event system is on only while none in it is acting.
 */
#include "game/ui/PopupManager.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "game/ui/Popup.h"

void PopupManager::OpenPopup(Popup& popup, bool popSelf) {
    if (m_popupActing || !popup.ReadyToOpen()) {
        return;
    }
    Popup* previous = Top();
    if (previous == nullptr) {
        PushPopup(popup);
        return;
    }
    if (previous == &popup) {
        return;
    }
    // With A on the stack and popSelf false, opening B gives A, B; closing B then leaves A, which
    // opens again.
    ClosePreviousAndOpenNewPopup(popup);
    if (popSelf) {
        m_popups.pop_back();
    }
}

void PopupManager::ClosePreviousAndOpenNewPopup(Popup& newPopup) {
    Popup* top = Top();
    if (top == nullptr) {
        return;
    }
    top->Close();
    StartSequence(ClosePreviousRoutine(&newPopup));
}

void PopupManager::CloseTopPopup() {
    Popup* top = Top();
    if (top == nullptr || m_popupActing) {
        return;
    }
    top->Close();
    m_popups.pop_back();
    OpenPrevious();
}

void PopupManager::ClearPopupStack() {
    // Only the top popup needs closing; those below were closed when they were covered.
    ClosePrevious();
    m_popups.clear();
}

void PopupManager::SetPopupActing(bool state) {
    m_popupActing = state;
    RefreshEventSystem();
}

bool PopupManager::AnyActing() {
    return std::any_of(s_enabled.begin(), s_enabled.end(),
                       [](const PopupManager* m) { return m->m_popupActing; });
}

void PopupManager::OnEnable() {
    s_enabled.push_back(this);
}

void PopupManager::OnDisable() {
    // Taken off the list before the refresh, so that a manager disabled mid-transition no longer
    // keeps the input off.
    std::erase(s_enabled, this);
    RefreshEventSystem();
}

void PopupManager::Update() {
    RefreshEventSystem();
}

// nullptr on an empty stack, or when the top popup was destroyed with its scene.
Popup* PopupManager::Top() const {
    return m_popups.empty() ? nullptr : m_popups.back().Get();
}

void PopupManager::PushPopup(Popup& popup) {
    m_popups.emplace_back(&popup);
    popup.Open();
}

void PopupManager::OpenPrevious() {
    if (!m_popups.empty()) {
        StartSequence(OpenPreviousRoutine(m_popups.back()));
    }
}

void PopupManager::ClosePrevious() {
    if (Popup* top = Top()) {
        top->Close();
    }
}

engine::Sequence PopupManager::OpenPreviousRoutine(engine::Ref<Popup> popup) {
    while (m_popupActing) {
        co_await engine::NextFrame{};
    }
    if (popup) {
        // Opened without a push, since this popup is still on the stack.
        popup->Open();
    }
}

engine::Sequence PopupManager::ClosePreviousRoutine(engine::Ref<Popup> popup) {
    while (m_popupActing) {
        co_await engine::NextFrame{};
    }
    if (popup) {
        PushPopup(*popup);
    }
}

// The event system is looked up until there is one: the UI may make it after
// its popups.
void PopupManager::RefreshEventSystem() {
    if (!m_eventSystem) {
        m_eventSystem = engine::EventSystem::current();
    }
    if (m_eventSystem) {
        m_eventSystem->SetEnabled(!AnyActing());
    }
}
