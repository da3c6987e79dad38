#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/Players.h"
#include "server/Store.h"
#include "server/Uuid.h"

namespace social {

// Every player: who a uuid belongs to, their names and whom they follow, kept
// in memory and rebuilt from the store at start. Changes reach the store
// first and the memory after. A name being written is reserved meanwhile, so
// that a nick and discriminator are never handed out twice while many new
// players wait for the same commit. Safe from any thread.
class Directory : public Players {
public:
    explicit Directory(Store& store);

    // Reads every stored player and follow; returns how many players.
    size_t Load();

    std::optional<UserId> FindByUuid(std::string_view uuid) const override;
    std::optional<UserId> FindByUsername(std::string_view username) const override;
    std::vector<PlayerName> Names(const std::vector<UserId>& users) const override;
    std::vector<UserId> Followed(UserId user) const override;
    std::optional<NewPlayer> Create(const std::string& nick) override;
    std::optional<PlayerName> Rename(UserId user, const std::string& nick) override;
    FollowResult Follow(UserId user, UserId followed) override;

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
