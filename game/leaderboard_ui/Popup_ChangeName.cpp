/*
 * Sends a new nick for the existing user and reacts to the service's answer. Confirm greys the
 * button and asks for the change; Renamed then records the player's choice and closes the popup,
 * while Refused swaps the other hints for the error. The typing checks and the button state come
 * from Popup_NameEntry.
 */
#include "game/leaderboard_ui/Popup_ChangeName.h"

#include "engine/core/Log.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Player.h"
#include "game/social/PlayerData.h"

void Popup_ChangeName::Open() {
    Popup::Open();
    if (m_inputField && m_inputField->placeholder()) {
        m_inputField->placeholder()->SetText("Tap Here");
    }
    Show(m_errorNotification, false);
    Show(m_tooShortNameNotification, false);
    HideBadWord();
    Show(m_defaultNotification, true);
}

void Popup_ChangeName::Confirm() {
    // Greyed before the request goes out, so the button does not invite a second press while the
    // answer is pending.
    SetConfirmUsable(false);
    engine::Ref<Popup_ChangeName> self = this;
    QuillSocial::Player::ModifyNick(
        PlayerData::PlayerUUID(), TypedName(),
        [self](const QuillSocial::Success&) {
            if (self) {
                self->Renamed();
            }
        },
        [self](const QuillSocial::Error& error) {
            if (self) {
                self->Refused(error);
            }
        });
}

void Popup_ChangeName::HideOwnNotifications() {
    Show(m_errorNotification, false);
}

void Popup_ChangeName::Renamed() {
    Quill::Save::SetBool(SaveKeys::PlayerNickSetByPlayer, true);
    CloseTop();
    // Open does not touch the confirm button, so it is restored here for the next opening.
    SetConfirmUsable(true);
    engine::Log::Info("User creation successful");
}

void Popup_ChangeName::Refused(const QuillSocial::Error& error) {
    Show(m_errorNotification, true);
    Show(m_tooShortNameNotification, false);
    Show(m_defaultNotification, false);
    HideBadWord();
    engine::Log::Error("User creation failed: " + error.message);
}
