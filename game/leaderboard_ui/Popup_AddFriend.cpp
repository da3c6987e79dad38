/*
 * Sends a follow request for the typed username and shows its progress and outcome in the popup.
 * AddFriend puts the button and the indicator into their sending state and hides the description;
 * the answer later reaches Followed or Refused, which bring the description back with a result. A
 * success goes on through CloseLater to close the popup, while a refusal makes the button usable
 * again for another try.
 */
#include "game/leaderboard_ui/Popup_AddFriend.h"

#include "engine/core/Log.h"
#include "game/leaderboard_ui/Button_AddFriend.h"
#include "game/save/GameSave.h"
#include "game/social/Friends.h"
#include "game/social/PlayerData.h"
#include "game/ui/Formatting.h"
#include "game/ui/PopupManager.h"

void Popup_AddFriend::Open() {
    Popup::Open();
    SetSending(false);
    Describe("Insert your friend's name with hashtag!");
    if (m_inputField) {
        m_inputField->SetText("");
    }
}

void Popup_AddFriend::OnValueChanged() {
    if (m_inputField) {
        m_inputField->SetText(Formatting::RemoveSpecialCharactersAllowHashtag(m_inputField->text()));
    }
}

void Popup_AddFriend::AddFriend() {
    const std::string username = m_inputField ? m_inputField->text() : std::string();
    // Tested before SetSending, so this early return leaves the button usable.
    if (username == PlayerData::PlayerUsername()) {
        Describe("That's you, silly!");
        return;
    }
    SetSending(true);
    if (m_description) {
        m_description->gameObject().SetActive(false);
    }
    // The answer may arrive after the popup is gone, so both callbacks hold this Ref and test it
    // before touching the popup.
    engine::Ref<Popup_AddFriend> self = this;
    QuillSocial::Friends::Follow(
        username,
        [self, username](const QuillSocial::Success&) {
            if (self) {
                self->Followed(username);
            }
        },
        [self, username](const QuillSocial::Error& error) {
            if (self) {
                self->Refused(username, error);
            }
        });
}

void Popup_AddFriend::Describe(const std::string& text) {
    if (m_description) {
        m_description->SetText(text);
        m_description->gameObject().SetActive(true);
    }
}

// While a request runs the send button looks greyed and the indicator spins.
void Popup_AddFriend::SetSending(bool sending) {
    if (m_buttonAddFriend) {
        m_buttonAddFriend->SetEnabled(!sending);
    }
    if (m_loadingIndicator) {
        m_loadingIndicator->SetEnabled(sending);
    }
}

// The send button keeps its greyed look until the popup opens again.
void Popup_AddFriend::Followed(const std::string& username) {
    // UI_Leaderboard asks GameSave::HasAddedFriend before it requests a friends list, so a follow
    // has to be recorded here.
    GameSave::SetAddedFriend();
    // SetSending(false) would not do here: it would also enable the button during the wait before
    // closing.
    if (m_loadingIndicator) {
        m_loadingIndicator->SetEnabled(false);
    }
    Describe("Friend added!");
    engine::Log::Info("Friend added: " + username);
    StartSequence(CloseLater());
}

// Whatever went wrong, the player reads that the name was not found.
void Popup_AddFriend::Refused(const std::string& username, const QuillSocial::Error& error) {
    SetSending(false);
    Describe("Couldn't find user with name " + username);
    engine::Log::Warning("Couldn't add friend. Error: " + error.message);
}

engine::Sequence Popup_AddFriend::CloseLater() {
    co_await engine::WaitSeconds(kCloseDelay);
    if (PopupManager* manager = popupManager()) {
        manager->CloseTopPopup();
    }
}
