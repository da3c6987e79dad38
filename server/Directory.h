#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/Store.h"
#include "server/Uuid.h"

namespace social {

struct PlayerName {
    std::string nick;
    std::string discriminator;  // four digits, "0000" to "9999"

    // nick + "#" + discriminator, how players name each other.
    std::string Username() const;
};

// Every player: who a uuid belongs to, their names and whom they follow, kept
// in memory and rebuilt from the store at start. Changes reach the store
// first and the memory after. A name being written is reserved meanwhile, so
// that a nick and discriminator are never handed out twice while many new
// players wait for the same commit. Safe from any thread.
class Directory {
public:
    // How many players one player can follow.
    static constexpr size_t kMostFollowed = 1000;

    explicit Directory(Store& store);

    // Reads every stored player and follow; returns how many players.
    size_t Load();

    std::optional<UserId> FindByUuid(std::string_view uuid) const;
    // `username` as nick + "#" + discriminator, exactly (letter case counts).
    std::optional<UserId> FindByUsername(std::string_view username) const;
    PlayerName Name(UserId user) const;
    // The players `user` follows, in the order they were followed.
    std::vector<UserId> Followed(UserId user) const;

    struct NewPlayer {
        std::string uuid;  // handed to the player once; the service keeps only its digest
        PlayerName name;
    };
    // A new player called `nick` with a free discriminator; nullopt when
    // every discriminator of that nick is taken.
    std::optional<NewPlayer> Create(const std::string& nick);
    // Renames `user`; a player who keeps their nick keeps their discriminator.
    // nullopt when every discriminator of the new nick is taken.
    std::optional<PlayerName> Rename(UserId user, const std::string& nick);

    enum class FollowResult { Followed, AlreadyFollowed, TooMany };
    FollowResult Follow(UserId user, UserId followed);

private:
    struct Player {
        PlayerName name;
        std::vector<UserId> followed;
        std::vector<UserId> followPending;  // being written
    };

    // Stores `nick` with a free discriminator by `write(discriminator)` (false
    // when the store refused the name), retrying with another when refused,
    // then runs `settle(name)` with m_writeMutex held. nullopt when every
    // discriminator of `nick` is taken.
    template <class Write, class Settle>
    std::optional<PlayerName> WriteFreeName(const std::string& nick, Write&& write, Settle&& settle);
    // A free discriminator of `nick`, reserved until Release; nullopt when
    // none is left.
    std::optional<int> Reserve(const std::string& nick);
    void Release(const PlayerName& name);
    // Random free discriminators of `nick` first, then the lowest free one;
    // nullopt when none is left. Called with m_writeMutex held.
    std::optional<int> FreeDiscriminator(const std::string& nick) const;
    void AddToMemory(UserId id, const Uuid::Digest& digest, PlayerName name);
    // Moves a written follow from pending to followed, or drops it.
    void SettleFollow(UserId user, UserId followed, bool written);

    Store& m_store;
    // Held while a change is chosen or settled, never while it is written.
    std::mutex m_writeMutex;
    // Renames of one player must reach the memory in the order they reached
    // the store; renames are rare, so they simply take turns.
    std::mutex m_renameMutex;
    std::unordered_set<std::string> m_reserved;  // usernames being written
    mutable std::shared_mutex m_mutex;
    std::unordered_map<UserId, Player> m_players;
    std::unordered_map<Uuid::Digest, UserId, Uuid::DigestHash> m_byDigest;
    std::unordered_map<std::string, UserId> m_byUsername;
};

}  // namespace social
