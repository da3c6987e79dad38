#pragma once

#include <optional>
#include <vector>

#include "server/Players.h"
#include "server/RedisPool.h"
#include "server/Store.h"

namespace social {

// The players' names copied from PostgreSQL into one Redis hash, so that a
// board's rows are named without a statement, and which player each uuid
// digest belongs to (which never changes) into another, so that a request
// finds its player in Redis whichever instance it reaches. Each copy carries the name's
// version (its number of renames), and a copy replaces the held one only
// when newer: an instance that read a name just before a rename cannot
// overwrite the renamed one. A copy that is missing (Redis lost it, or it
// was never made) is read from PostgreSQL by the caller and kept again.
// Safe from any thread.
class RedisNames {
public:
    // The hash of the copied names, by player id.
    static constexpr const char* kNamesKey = "kayak:names";
    // The hash of which player each uuid's digest belongs to, by the digest
    // in hex.
    static constexpr const char* kUsersKey = "kayak:users";
    // The version of the names, which moves on with every copy changed.
    static constexpr const char* kNamesVersionKey = "kayak:names:version";

    explicit RedisNames(RedisPool& redis);

    // The name in a copy read from the names' hash; nullopt for none.
    static std::optional<PlayerName> NameIn(const RedisReply& copy);

    // The names held of `users`, in their order; nullopt for those not held.
    std::vector<std::optional<PlayerName>> Held(const std::vector<UserId>& users) const;
    // Keeps each of `users`' names (as PostgreSQL has them) unless a newer
    // one is held.
    void Keep(const std::vector<StoredUser>& users);

    // The player the digest of a uuid belongs to, if copied.
    std::optional<UserId> UserOf(const Uuid::Digest& digest) const;
    void KeepUser(const Uuid::Digest& digest, UserId user);

private:
    RedisPool& m_redis;
};

}  // namespace social
