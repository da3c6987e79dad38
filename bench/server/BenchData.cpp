/*
 * Fills SQLite, PostgreSQL and Redis with the same made-up players and scores, all derived from
 * the player and level numbers, so nothing random has to be stored or shared. The SQL stores first
 * let the service create its schema, then take the rows in bulk inside one transaction. Redis gets
 * long commands sent in pipelined batches. PostgreSQL computes its rows itself, so its SQL repeats
 * formulas that also stand in C++ here, and the two must change together.
 */
#include "bench/server/BenchData.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <pqxx/pqxx>
#include <stdexcept>
#include <vector>

#include "bench/server/RedisConnection.h"
#include "server/PostgresStore.h"
#include "server/RedisNames.h"
#include "server/SqliteStore.h"
#include "server/Uuid.h"

namespace socialbench {

namespace {

// The SQL formula below spells out this spread and the fastest score as 600000 and 1000, so a
// change here must be made there too.
constexpr int64_t kScoreSpread = 600'000;
constexpr int64_t kFastestScore = 1'000;
constexpr int kMembersPerCommand = 1000;
constexpr int kCommandsPerFlush = 20;

// The same formula as SeededScore, for PostgreSQL to compute itself.
const char* const kSeededScoreSql = "((p::bigint * 2654435761 + l * 40503) % 600000 + 1000)";

void Run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases SQLite's own buffer.
        const std::string reason = message != nullptr ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error("Seeding SQLite: " + reason);
    }
}

void Step(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        throw std::runtime_error("Seeding SQLite: an insert failed");
    }
    // A statement must be reset before it can be bound and run for the next row.
    sqlite3_reset(statement);
}

}  // namespace

std::string UuidOf(int64_t player) {
    return "bench-player-" + std::to_string(player);
}

std::string UsernameOf(int64_t player) {
    return "P" + std::to_string(player) + "#0000";
}

int32_t SeededScore(int64_t player, int level) {
    // The sum is taken in 64 bits, as one product alone exceeds 32. Player 1 on level 1 gives
    // 2654476264, which leaves 76264 after the modulo and a score of 77264.
    return static_cast<int32_t>((player * 2654435761LL + level * 40503LL) % kScoreSpread + kFastestScore);
}

void SeedSqlite(const std::filesystem::path& dataDir, const BenchShape& shape) {
    { social::SqliteStore schema(dataDir); }
    // The service's store has been closed again by now, leaving its tables behind for this plain
    // connection.
    sqlite3* db = nullptr;
    sqlite3_open(social::SqliteStore::DatabaseFile(dataDir).c_str(), &db);
    // Skips waiting for the disk during seeding. SQLite does not allow this setting to change
    // inside a transaction, so it comes before BEGIN.
    Run(db, "PRAGMA synchronous = OFF");
    Run(db, "BEGIN");
    sqlite3_stmt* user = nullptr;
    sqlite3_stmt* score = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO users (id, uuid_digest, nick, discriminator) VALUES (?, ?, ?, 0)", -1,
                       &user, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scores (user_id, level, score, ordinal) VALUES (?, ?, ?, ?)", -1,
                       &score, nullptr);
    for (int64_t p = 1; p <= shape.players; ++p) {
        const std::string digest = social::Uuid::ToHex(social::Uuid::DigestOf(UuidOf(p)));
        const std::string nick = "P" + std::to_string(p);
        sqlite3_bind_int64(user, 1, p);
        sqlite3_bind_text(user, 2, digest.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(user, 3, nick.c_str(), -1, SQLITE_TRANSIENT);
        Step(user);
        for (int l = 1; l <= shape.levels; ++l) {
            sqlite3_bind_int64(score, 1, p);
            sqlite3_bind_int(score, 2, l);
            sqlite3_bind_int(score, 3, SeededScore(p, l));
            // Numbers the scores from 1 without gaps, player by player: with 15 levels, player 2
            // on level 3 gets 18. The PostgreSQL insert uses the same rule.
            sqlite3_bind_int64(score, 4, (p - 1) * shape.levels + l);
            Step(score);
        }
    }
    sqlite3_finalize(user);
    sqlite3_finalize(score);
    Run(db, "COMMIT");
    // Moves the logged pages into the database file and empties the log, so the benchmark does not
    // start with that work pending. It has to follow COMMIT.
    Run(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

void SeedPostgres(const std::string& url, const BenchShape& shape) {
    { social::PostgresStore schema(url, 1); }
    pqxx::connection connection(url);
    pqxx::work seed(connection);
    // The ids are given explicitly, which an identity column that is always generated accepts only
    // with OVERRIDING SYSTEM VALUE. The digest is computed from the same text as UuidOf makes.
    seed.exec_params(
        "INSERT INTO users (id, uuid_digest, nick, discriminator) OVERRIDING SYSTEM VALUE "
        "SELECT p, encode(sha256(convert_to('bench-player-' || p, 'UTF8')), 'hex'), 'P' || p, 0 "
        "FROM generate_series(1, $1::bigint) AS p",
        shape.players);
    // Explicit ids do not advance the sequence, so without this the next user added would be given
    // an id already taken.
    seed.exec_params("SELECT setval(pg_get_serial_sequence('users', 'id'), $1::bigint)", shape.players);
    seed.exec_params(std::string("INSERT INTO scores (user_id, level, score, ordinal) "
                                 "SELECT p, l, ") +
                         kSeededScoreSql +
                         ", (p - 1) * $2 + l "
                         "FROM generate_series(1, $1::bigint) AS p, generate_series(1, $2::integer) AS l",
                     shape.players, shape.levels);
    seed.commit();
    // VACUUM cannot run inside a transaction block, hence the nontransaction. It also gathers the
    // statistics the query planner needs for the new rows.
    pqxx::nontransaction analyse(connection);
    analyse.exec("VACUUM ANALYZE");
}

namespace {

// Sends what `command(first)` makes for each run of kMembersPerCommand
// numbers from 1 to `last`, kCommandsPerFlush commands at a time.
void Pipeline(int port, int64_t last, const std::function<std::vector<std::string>(int64_t first)>& command) {
    RedisConnection redis(port);
    int pending = 0;
    // Reads exactly one reply for each command queued, so replies never get out of step with
    // commands.
    auto drain = [&] {
        redis.Flush();
        for (long long elements = 0; pending > 0; --pending) {
            if (!redis.ReadReply(elements)) {
                throw std::runtime_error("Seeding redis-server: a command failed");
            }
        }
    };
    for (int64_t first = 1; first <= last; first += kMembersPerCommand) {
        redis.Queue(command(first));
        if (++pending == kCommandsPerFlush) {
            drain();
        }
    }
    // Sends the last, partly filled batch; 1,000,000 players make 1000 commands, which is 50 full
    // batches with nothing left over.
    drain();
}

int64_t LastOfRun(int64_t first, int64_t last) {
    // The final run may be short: with last = 2500, the run from 2001 ends at 2500, not 3000.
    return std::min(first + kMembersPerCommand - 1, last);
}

}  // namespace

void SeedRedis(int port, const BenchShape& shape) {
    for (int l = 1; l <= shape.levels; ++l) {
        Pipeline(port, shape.players, [&](int64_t first) {
            std::vector<std::string> command = {"ZADD", "Level_" + std::to_string(l)};
            for (int64_t p = first; p <= LastOfRun(first, shape.players); ++p) {
                // ZADD takes the score before the member.
                command.push_back(std::to_string(SeededScore(p, l)));
                command.push_back(UsernameOf(p));
            }
            return command;
        });
    }
}

void SeedRedisUsers(int port, const BenchShape& shape) {
    Pipeline(port, shape.players, [&](int64_t first) {
        std::vector<std::string> command = {"HSET", social::RedisNames::kUsersKey};
        for (int64_t p = first; p <= LastOfRun(first, shape.players); ++p) {
            command.push_back(social::Uuid::ToHex(social::Uuid::DigestOf(UuidOf(p))));
            command.push_back(std::to_string(p));
        }
        return command;
    });
}

}  // namespace socialbench
