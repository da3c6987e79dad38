#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/Players.h"
#include "server/PostgresStore.h"
#include "server/RedisNames.h"
#include "server/RedisPool.h"

namespace social {

// The players as every instance sees them: nothing is kept in memory, each
// question is one PostgreSQL statement (names are copied into Redis, as a
// board names many players at once), so any instance answers any player.
// Names stay unique through the database's constraint on nick and
// discriminator: a name another instance took meanwhile is refused there,
// and another discriminator is tried. Which player a uuid belongs to never
// changes, so that alone is remembered (and copied into Redis), saving most
// requests a statement.
// Safe from any thread.
class SharedDirectory : public Players {
public:
    // Reads go to `database`, names to their copies in `redis` first; writes
    // go through `writes`, the store grouping its commits over `database`.
    SharedDirectory(PostgresStore& database, Store& writes, RedisPool& redis);

    std::optional<UserId> FindByUuid(std::string_view uuid) const override;
    std::optional<UserId> FindByUsername(std::string_view username) const override;
    std::vector<PlayerName> Names(const std::vector<UserId>& users) const override;
    std::vector<UserId> Followed(UserId user) const override;
    std::optional<NewPlayer> Create(const std::string& nick) override;
    std::optional<PlayerName> Rename(UserId user, const std::string& nick) override;
    // The limit holds in PostgreSQL, which counts the follows with the
    // follower locked, however many instances follow for one player at once.
    FollowResult Follow(UserId user, UserId followed) override;

private:
    // Writes `nick` with a free discriminator by `write(discriminator)`
    // (false when the database refused the name): random ones first, then
    // those the database shows free. nullopt when every one is taken.
    template <class Write>
    std::optional<PlayerName> WriteFreeName(const std::string& nick, Write&& write);

    struct UuidShard {
        std::mutex mutex;
        std::unordered_map<Uuid::Digest, UserId, Uuid::DigestHash> users;
    };
    UuidShard& ShardOf(const Uuid::Digest& digest) const;

    PostgresStore& m_database;
    Store& m_writes;
    mutable RedisNames m_names;
    mutable std::array<UuidShard, 16> m_uuids;
};

}  // namespace social
