#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Store.h"

namespace social {

struct PlayerName {
    std::string nick;
    std::string discriminator;  // four digits, "0000" to "9999"

    // nick + "#" + discriminator, how players name each other.
    std::string Username() const;
    // A stored discriminator as players see it.
    static std::string DiscriminatorText(int discriminator);
};

// Who a uuid belongs to, the players' names and whom they follow: what the
// game's actions ask of the players, whether one process keeps them in
// memory (Directory) or every instance reads them from PostgreSQL
// (SharedDirectory). Safe from any thread.
class Players {
public:
    // How many players one player can follow.
    static constexpr size_t kMostFollowed = 1000;

    struct NewPlayer {
        std::string uuid;  // handed to the player once; the service keeps only its digest
        PlayerName name;
    };
    enum class FollowResult { Followed, AlreadyFollowed, TooMany };

    virtual ~Players() = default;

    virtual std::optional<UserId> FindByUuid(std::string_view uuid) const = 0;
    // `username` as nick + "#" + discriminator, exactly (letter case counts).
    virtual std::optional<UserId> FindByUsername(std::string_view username) const = 0;
    // The names of `users`, in their order; an unknown player's is empty.
    virtual std::vector<PlayerName> Names(const std::vector<UserId>& users) const = 0;
    // The players `user` follows, in the order they were followed.
    virtual std::vector<UserId> Followed(UserId user) const = 0;

    // A new player called `nick` with a free discriminator; nullopt when
    // every discriminator of that nick is taken.
    virtual std::optional<NewPlayer> Create(const std::string& nick) = 0;
    // Renames `user`; a player who keeps their nick keeps their discriminator.
    // nullopt when every discriminator of the new nick is taken.
    virtual std::optional<PlayerName> Rename(UserId user, const std::string& nick) = 0;
    virtual FollowResult Follow(UserId user, UserId followed) = 0;

    // One player's name; empty for an unknown player.
    PlayerName Name(UserId user) const;
};

}  // namespace social
