#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/leaderboard_ui/Popup_NameEntry.h"

namespace QuillSocial {
class Error;
}

// The name change: renames the existing user. It stays open until the
// service accepts the new name; a refusal shows its error notification and
// keeps the confirm button greyed until the next end of editing.
class Popup_ChangeName : public Popup_NameEntry {
public:
    void Open() override;
    // Sends the typed nick as the user's new one.
    void Confirm();

    // Scene data.
    engine::Ref<engine::GameObject> m_errorNotification;

protected:
    void HideOwnNotifications() override;

private:
    void Renamed();
    void Refused(const QuillSocial::Error& error);
};
