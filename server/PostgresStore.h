#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Store.h"

namespace social {

// The store in a PostgreSQL database (Debian's postgresql, through libpqxx).
// Up to `connections` connections are opened as requests need them and kept;
// a request waits when all are busy. A commit runs its changes as prepared
// statements in one transaction, which the server has made durable when the
// call returns (synchronous_commit as the server is configured; on by default).
class PostgresStore : public Store {
public:
    // Connects once at once, so that an unreachable database is reported at
    // start; throws StoreError with the server's reason, never with the URL
    // (it may hold a password).
    PostgresStore(const std::string& url, int connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    void ForEachUser(const std::function<void(const StoredUser&)>& visit) override;
    void ForEachScore(const std::function<void(const StoredScore&)>& visit) override;
    void ForEachFollow(const std::function<void(const StoredFollow&)>& visit) override;
    std::optional<StoredGhost> Ghost(UserId user, int level) override;
    void Commit(std::span<Change> changes) override;

    // Reads of instances that keep nothing in memory, one statement each.
    std::optional<UserId> UserByDigest(const Uuid::Digest& digest);
    std::optional<UserId> UserByName(std::string_view nick, int discriminator);
    // The names and name versions of those of `ids` that exist (their
    // digests left empty).
    std::vector<StoredUser> Users(const std::vector<UserId>& ids);
    // The discriminators taken of `nick`.
    std::vector<int> Discriminators(std::string_view nick);
    // Whom `user` follows, in the order they were followed.
    std::vector<UserId> Followed(UserId user);
    // The player's best time of `level`, if any.
    std::optional<StoredScore> Score(UserId user, int level);

    struct LevelTally {
        int level = 0;
        int64_t players = 0;
        // Of the ordinals of scores below BoardScore::kExactScores, those a
        // board keeps.
        int64_t ordinalSum = 0;
    };
    // Every level's count of best times, as the database keeps it beside
    // them (a few rows, whatever the number of players). Also moves the
    // ordinal sequence past every stored ordinal (written by a single process
    // on this database earlier, say).
    std::vector<LevelTally> TallyScores();

private:
    class ConnectionPool;

    // The rows of a prepared statement that reads one column (or a player's
    // id, name and name version, as StoredUser).
    template <class Row, class... Args>
    std::vector<Row> Rows(const char* statement, Args&&... args);

    std::unique_ptr<ConnectionPool> m_pool;
};

}  // namespace social
