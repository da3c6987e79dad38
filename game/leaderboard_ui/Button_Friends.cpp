/*
 * Keeps the button in step with the social service. Refresh reads the service's state at the start
 * and again when OnInitialized is raised, and a press notifies the map through OnPressed and
 * retires the badge.
 */
#include "game/leaderboard_ui/Button_Friends.h"

#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Social.h"

void Button_Friends::Start() {
    ButtonTarget::Start();
    Refresh();
}

void Button_Friends::OnEnable() {
    m_initialized = QuillSocial::Social::OnInitialized.Subscribe([this] { Refresh(); });
}

void Button_Friends::OnDisable() {
    // The event is static and its handler holds this object, so the subscription must not outlive
    // the enabled state.
    QuillSocial::Social::OnInitialized.Unsubscribe(m_initialized);
    m_initialized = 0;
}

void Button_Friends::OnPress() {
    // m_button is fetched by Refresh, so a press before the first Refresh is ignored too.
    if (!m_button || !m_button->interactable()) {
        return;
    }
    OnPressed.Raise();
    ShowBadge(false);
    // Saved so that later calls of Refresh do not bring the badge back.
    Quill::Save::SetBool(SaveKeys::FriendButtonPressed, true);
}

void Button_Friends::Refresh() {
    m_button = GetComponent<engine::Button>();
    const bool online = QuillSocial::Social::IsInitialized();
    SetEnabled(online);
    ShowBadge(online && !Quill::Save::GetBool(SaveKeys::FriendButtonPressed));
}

void Button_Friends::SetEnabled(bool enabled) {
    if (m_button) {
        m_button->SetInteractable(enabled);
    }
    if (m_contentEnabled) {
        m_contentEnabled->SetActive(enabled);
    }
    if (m_contentDisabled) {
        m_contentDisabled->SetActive(!enabled);
    }
}

void Button_Friends::ShowBadge(bool shown) {
    if (m_friendsBadge) {
        m_friendsBadge->SetActive(shown);
    }
}
