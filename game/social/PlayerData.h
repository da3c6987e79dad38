#pragma once

#include <string>
#include <utility>

// One player as the social service knows them. Players are told apart by
// their username, nick and discriminator joined by "#"; rows the game builds
// itself carry an empty UUID.
//
// The static members are the local player's own identity, read from and
// written to the stored settings at each call. The uuid is the player's
// credential: it travels in request bodies and is never written to the log.
class PlayerData {
public:
    // What the local player is called before the service has given them a name.
    static constexpr const char* kNoNick = "You";

    PlayerData() = default;
    PlayerData(std::string nick, std::string disc, std::string uuid)
        : Nick(std::move(nick)), Discriminator(std::move(disc)), UUID(std::move(uuid)) {}

    // Nick + "#" + Discriminator.
    std::string GetUserName() const;
    static std::string GetUsername(const PlayerData& data);
    // Exactly the local player's username: case-sensitive, nothing trimmed.
    static bool IsPlayer(const std::string& username);

    // Empty until the service has created the user.
    static std::string PlayerUUID();
    static void SetPlayerUUID(const std::string& value);
    // The stored nick once there is one (even an empty one), else kNoNick.
    static std::string PlayerNick();
    static void SetPlayerNick(const std::string& value);
    static std::string PlayerDiscriminator();
    static void SetPlayerDiscriminator(const std::string& value);
    // "You#" before the player has a name, which no real username equals.
    static std::string PlayerUsername();
    // A user exists on the service and its name is stored: only a successful
    // user creation or name change writes the nick.
    static bool PlayerNickSet();
    // The player typed the current name and the service accepted it.
    static bool PlayerNickSetByPlayer();

    std::string Nick;
    std::string Discriminator;  // the service's suffix that makes the username unique
    std::string UUID;           // opaque text from the service
};
