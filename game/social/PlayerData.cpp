/*
 * Keeps the local player's identity in Save and builds usernames from it. The static members go
 * straight to the store, while GetUserName works on an object's own fields. Both join through the
 * same helper, so IsPlayer can compare the results as plain strings.
 */
#include "game/social/PlayerData.h"

#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

using Quill::Save;

namespace {

std::string JoinUsername(const std::string& nick, const std::string& discriminator) {
    // "Ann" and "1234" give "Ann#1234"; the "#" is there even when the discriminator is empty.
    return nick + "#" + discriminator;
}

}  // namespace

std::string PlayerData::GetUserName() const {
    return JoinUsername(Nick, Discriminator);
}

std::string PlayerData::GetUsername(const PlayerData& data) {
    return data.GetUserName();
}

bool PlayerData::IsPlayer(const std::string& username) {
    return username == PlayerUsername();
}

std::string PlayerData::PlayerUUID() {
    return Save::GetString(SaveKeys::PlayerUUID);
}

void PlayerData::SetPlayerUUID(const std::string& value) {
    Save::SetString(SaveKeys::PlayerUUID, value);
}

std::string PlayerData::PlayerNick() {
    return PlayerNickSet() ? Save::GetString(SaveKeys::PlayerNick) : std::string(kNoNick);
}

void PlayerData::SetPlayerNick(const std::string& value) {
    Save::SetString(SaveKeys::PlayerNick, value);
}

std::string PlayerData::PlayerDiscriminator() {
    return Save::GetString(SaveKeys::PlayerDiscriminator);
}

void PlayerData::SetPlayerDiscriminator(const std::string& value) {
    Save::SetString(SaveKeys::PlayerDiscriminator, value);
}

std::string PlayerData::PlayerUsername() {
    return JoinUsername(PlayerNick(), PlayerDiscriminator());
}

bool PlayerData::PlayerNickSet() {
    return Save::HasKey(SaveKeys::PlayerNick);
}

bool PlayerData::PlayerNickSetByPlayer() {
    // SetPlayerNick does not touch this flag, so whoever stores a name the player typed has to
    // write it separately.
    return Save::GetBool(SaveKeys::PlayerNickSetByPlayer);
}
