/*
 * Forwards a press to the popup it sits in and reports it to the analytics; SetEnabled swaps the
 * two looks.
 */
#include "game/leaderboard_ui/Button_AddFriend.h"

#include "game/leaderboard_ui/Popup_AddFriend.h"
#include "game/services/Analytics.h"

void Button_AddFriend::Start() {
    ButtonTarget::Start();
    m_addFriendPopup = GetComponentInParent<Popup_AddFriend>();
}

void Button_AddFriend::OnPress() {
    // Without a parent popup there is nothing to send, so the press is not reported either.
    if (m_addFriendPopup) {
        m_addFriendPopup->AddFriend();
        Analytics::SubmitEvent(Analytics::Event::AddFriendButtonPressed);
    }
}

void Button_AddFriend::SetEnabled(bool enabled) {
    if (m_contentEnabled) {
        m_contentEnabled->SetActive(enabled);
    }
    if (m_contentDisabled) {
        m_contentDisabled->SetActive(!enabled);
    }
}
