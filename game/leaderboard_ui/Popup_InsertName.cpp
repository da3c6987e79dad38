/*
 * Creates the user, either with the typed nick or with one the service picks, and closes the popup
 * without waiting for the answer. The callbacks therefore capture nothing of the popup.
 */
#include "game/leaderboard_ui/Popup_InsertName.h"

#include "engine/core/Log.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Player.h"

namespace {

void LogCreationFailed(const QuillSocial::Error& error) {
    engine::Log::Error("User creation failed: " + error.message);
}

}  // namespace

void Popup_InsertName::Confirm() {
    QuillSocial::Player::CreatePlayer(
        TypedName(),
        [](const QuillSocial::Success&) {
            // Set on this path and not in Decline, where the nick is not the player's choice.
            Quill::Save::SetBool(SaveKeys::PlayerNickSetByPlayer, true);
            engine::Log::Info("User creation successful");
        },
        LogCreationFailed);
    CloseTop();
}

void Popup_InsertName::Decline() {
    QuillSocial::Player::CreatePlayer(
        [](const QuillSocial::Success&) { engine::Log::Info("User creation successful"); },
        LogCreationFailed);
    CloseTop();
}
