#include "server/PostgresStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <pqxx/pqxx>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/BoardScore.h"
#include "server/IdlePool.h"
#include "server/Overloaded.h"
#include "server/Players.h"

namespace social {

namespace {

// Each entry moves the schema one version up; the list only ever grows.
constexpr std::array<const char*, 5> kMigrations = {
    "CREATE TABLE users ("
    "  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    "  uuid_digest TEXT NOT NULL UNIQUE,"
    "  nick TEXT NOT NULL,"
    "  discriminator INTEGER NOT NULL,"
    "  UNIQUE (nick, discriminator));"
    "CREATE TABLE scores ("
    "  user_id BIGINT NOT NULL REFERENCES users (id),"
    "  level INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  ordinal BIGINT NOT NULL,"
    "  PRIMARY KEY (user_id, level));"
    "CREATE TABLE follows ("
    "  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    "  user_id BIGINT NOT NULL REFERENCES users (id),"
    "  followed_id BIGINT NOT NULL REFERENCES users (id),"
    "  UNIQUE (user_id, followed_id));"
    "CREATE TABLE ghosts ("
    "  user_id BIGINT NOT NULL REFERENCES users (id),"
    "  level INTEGER NOT NULL,"
    "  last_frame_time INTEGER NOT NULL,"
    "  data TEXT NOT NULL,"
    "  PRIMARY KEY (user_id, level));",
    // Instances that share the database take their ordinals from here.
    "CREATE SEQUENCE score_ordinals;"
    "SELECT setval('score_ordinals', COALESCE((SELECT max(ordinal) FROM scores), 0) + 1, false);",
    // Tells copies of a name apart: the later a rename, the higher.
    "ALTER TABLE users ADD COLUMN name_version BIGINT NOT NULL DEFAULT 0;",
    // A board's number holds ordinals below 2^30: past that a new best
    // fails, and is not stored, rather than be stored and never shown.
    "ALTER SEQUENCE score_ordinals MAXVALUE 1073741823;",
    // Every level's count of best times and sum of the ordinals a board
    // keeps (those of times under 2^23 hundredths), kept by the statements
    // that change the scores, so that a starting instance compares numbers
    // with the boards instead of reading every score. Each connection adds
    // to a shard of its own, so that commits running at once never wait for
    // one another's tally.
    "CREATE TABLE score_tallies ("
    "  level INTEGER NOT NULL,"
    "  shard INTEGER NOT NULL,"
    "  players BIGINT NOT NULL,"
    "  ordinal_sum BIGINT NOT NULL,"
    "  highest_ordinal BIGINT NOT NULL,"
    "  PRIMARY KEY (level, shard));"
    "INSERT INTO score_tallies "
    "  SELECT level, 0, count(*), sum(CASE WHEN score < 8388608 THEN ordinal ELSE 0 END), max(ordinal)"
    "  FROM scores GROUP BY level;"
    "CREATE FUNCTION tally_scores_added() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    "  INSERT INTO score_tallies"
    "    SELECT level, pg_backend_pid() % 1024, count(*),"
    "      sum(CASE WHEN score < 8388608 THEN ordinal ELSE 0 END), max(ordinal)"
    "    FROM added GROUP BY level"
    "  ON CONFLICT (level, shard) DO UPDATE SET players = score_tallies.players + EXCLUDED.players,"
    "    ordinal_sum = score_tallies.ordinal_sum + EXCLUDED.ordinal_sum,"
    "    highest_ordinal = GREATEST(score_tallies.highest_ordinal, EXCLUDED.highest_ordinal);"
    "  RETURN NULL; END $$;"
    "CREATE TRIGGER tally_scores_added AFTER INSERT ON scores REFERENCING NEW TABLE AS added"
    "  FOR EACH STATEMENT EXECUTE FUNCTION tally_scores_added();"
    "CREATE FUNCTION tally_scores_changed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    "  INSERT INTO score_tallies"
    "    SELECT now.level, pg_backend_pid() % 1024, 0,"
    "      sum(CASE WHEN now.score < 8388608 THEN now.ordinal ELSE 0 END"
    "        - CASE WHEN was.score < 8388608 THEN was.ordinal ELSE 0 END), max(now.ordinal)"
    "    FROM changed AS now JOIN replaced AS was USING (user_id, level) GROUP BY now.level"
    "  ON CONFLICT (level, shard) DO UPDATE SET"
    "    ordinal_sum = score_tallies.ordinal_sum + EXCLUDED.ordinal_sum,"
    "    highest_ordinal = GREATEST(score_tallies.highest_ordinal, EXCLUDED.highest_ordinal);"
    "  RETURN NULL; END $$;"
    "CREATE TRIGGER tally_scores_changed AFTER UPDATE ON scores"
    "  REFERENCING OLD TABLE AS replaced NEW TABLE AS changed"
    "  FOR EACH STATEMENT EXECUTE FUNCTION tally_scores_changed();",
};

// The tallies' and the boards' limit of times whose ordinal is kept.
static_assert(BoardScore::kExactScores == 8388608);

// Rows read at a time when the service rebuilds its memory.
constexpr int kPageRows = 50000;

// Any number; it only has to be the same for every kayak-social.
constexpr int64_t kMigrationLock = 0x6b61796b;

// Prepared on every connection when it opens.
constexpr std::array<std::pair<const char*, const char*>, 13> kStatements = {{
    {"add_user",
     "INSERT INTO users (uuid_digest, nick, discriminator) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING "
     "RETURNING id"},
    {"rename_user",
     "UPDATE users SET nick = $2, discriminator = $3, name_version = name_version + 1 WHERE id = $1"},
    // Every best time of a commit in one statement, as arrays of its columns;
    // in the order of the key, so that commits of several instances lock
    // their rows in one order and never wait for each other in a circle. A
    // time without an ordinal is numbered from the shared sequence only when
    // it beats the one held, so that slower times use up no numbers. Returns
    // the times kept, with their ordinals.
    {"keep_best_scores",
     "INSERT INTO scores (user_id, level, score, ordinal) "
     "SELECT n.user_id, n.level, n.score, "
     "CASE WHEN n.ordinal = 0 THEN nextval('score_ordinals') ELSE n.ordinal END "
     "FROM unnest($1::bigint[], $2::integer[], $3::integer[], $4::bigint[]) AS n(user_id, level, score, "
     "ordinal) "
     "LEFT JOIN scores AS held ON held.user_id = n.user_id AND held.level = n.level "
     "WHERE held.user_id IS NULL OR n.score < held.score "
     "OR (n.score = held.score AND n.ordinal <> 0 AND n.ordinal < held.ordinal) "
     "ORDER BY 1, 2 "
     "ON CONFLICT (user_id, level) DO UPDATE SET score = EXCLUDED.score, ordinal = EXCLUDED.ordinal "
     "WHERE (EXCLUDED.score, EXCLUDED.ordinal) < (scores.score, scores.ordinal) "
     "RETURNING user_id, level, ordinal"},
    // The followers of a commit's follows, in the order of their ids, so
    // that two commits never wait for each other in a circle. The lock lets
    // other commits check their scores' and follows' references to them.
    {"lock_followers", "SELECT id FROM users WHERE id = ANY($1::bigint[]) ORDER BY id FOR NO KEY UPDATE"},
    // With the follower locked, the count is of every follow committed
    // before, whichever instance wrote it.
    {"add_follow",
     "INSERT INTO follows (user_id, followed_id) SELECT $1, $2 "
     "WHERE (SELECT count(*) FROM follows WHERE user_id = $1) < $3 ON CONFLICT DO NOTHING RETURNING id"},
    {"put_ghost",
     "INSERT INTO ghosts (user_id, level, last_frame_time, data) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (user_id, level) DO UPDATE SET last_frame_time = EXCLUDED.last_frame_time, data = "
     "EXCLUDED.data"},
    {"ghost", "SELECT last_frame_time, data FROM ghosts WHERE user_id = $1 AND level = $2"},
    {"user_by_digest", "SELECT id FROM users WHERE uuid_digest = $1"},
    {"user_by_name", "SELECT id FROM users WHERE nick = $1 AND discriminator = $2"},
    {"users", "SELECT id, nick, discriminator, name_version FROM users WHERE id = ANY($1::bigint[])"},
    {"discriminators", "SELECT discriminator FROM users WHERE nick = $1"},
    {"followed", "SELECT followed_id FROM follows WHERE user_id = $1 ORDER BY id"},
    {"score", "SELECT score, ordinal FROM scores WHERE user_id = $1 AND level = $2"},
}};

std::unique_ptr<pqxx::connection> Connect(const std::string& url) {
    auto connection = std::make_unique<pqxx::connection>(url);
    for (const auto& [name, sql] : kStatements) {
        connection->prepare(name, sql);
    }
    return connection;
}

void Migrate(pqxx::connection& connection) {
    pqxx::work transaction(connection);
    // Two services starting on one database take turns here.
    transaction.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    transaction.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const pqxx::result rows = transaction.exec("SELECT version FROM schema_version");
    const int version = rows.empty() ? 0 : rows[0][0].as<int>();
    if (version > static_cast<int>(kMigrations.size())) {
        throw StoreError("The database has schema version " + std::to_string(version) +
                         ", newer than this service knows (" + std::to_string(kMigrations.size()) +
                         "); run a newer kayak-social");
    }
    for (size_t step = static_cast<size_t>(version); step < kMigrations.size(); ++step) {
        transaction.exec(kMigrations[step]);
    }
    transaction.exec("DELETE FROM schema_version");
    transaction.exec_params("INSERT INTO schema_version (version) VALUES ($1)",
                            static_cast<int>(kMigrations.size()));
    transaction.commit();
}

}  // namespace

// Connections are handed to one request at a time (IdlePool). A connection
// that broke is dropped, and the next request that needs one opens a fresh
// one.
class PostgresStore::ConnectionPool {
public:
    ConnectionPool(std::string url, int limit) : m_url(std::move(url)), m_idle(limit) {}

    template <class Work>
    auto With(Work&& work) {
        std::unique_ptr<pqxx::connection> connection = m_idle.Take([this] {
            try {
                return Connect(m_url);
            } catch (const pqxx::failure& error) {
                throw StoreError(std::string("Cannot connect to PostgreSQL: ") + error.what());
            }
        });
        try {
            if constexpr (std::is_void_v<decltype(work(*connection))>) {
                work(*connection);
                m_idle.Give(std::move(connection));
            } else {
                auto result = work(*connection);
                m_idle.Give(std::move(connection));
                return result;
            }
        } catch (const pqxx::broken_connection& error) {
            m_idle.Drop();
            throw StoreError(std::string("PostgreSQL: the connection broke: ") + error.what());
        } catch (const pqxx::failure& error) {
            m_idle.Give(std::move(connection));
            throw StoreError(std::string("PostgreSQL: ") + error.what());
        } catch (...) {
            m_idle.Drop();
            throw;
        }
    }

    void Add(std::unique_ptr<pqxx::connection> connection) { m_idle.Add(std::move(connection)); }

private:
    const std::string m_url;
    IdlePool<std::unique_ptr<pqxx::connection>> m_idle;
};

PostgresStore::PostgresStore(const std::string& url, int connections)
    : m_pool(std::make_unique<ConnectionPool>(url, connections)) {
    try {
        std::unique_ptr<pqxx::connection> first = Connect(url);
        Migrate(*first);
        m_pool->Add(std::move(first));
    } catch (const pqxx::broken_connection& error) {
        throw StoreError(std::string("Cannot connect to PostgreSQL: ") + error.what());
    } catch (const pqxx::failure& error) {
        throw StoreError(std::string("PostgreSQL refused the schema: ") + error.what());
    }
}

PostgresStore::~PostgresStore() = default;

// Page by page along the primary key, so that millions of rows never sit in
// memory at once.
void PostgresStore::ForEachUser(const std::function<void(const StoredUser&)>& visit) {
    m_pool->With([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        for (UserId after = 0;;) {
            const pqxx::result page = transaction.exec_params(
                "SELECT id, uuid_digest, nick, discriminator FROM users WHERE id > $1 ORDER BY id LIMIT $2",
                after, kPageRows);
            if (page.empty()) {
                break;
            }
            for (const pqxx::row& row : page) {
                StoredUser user;
                user.id = row[0].as<UserId>();
                if (!Uuid::FromHex(row[1].as<std::string>(), user.digest)) {
                    throw StoreError("The database holds a damaged player record (id " +
                                     std::to_string(user.id) + ")");
                }
                user.nick = row[2].as<std::string>();
                user.discriminator = row[3].as<int>();
                visit(user);
                after = user.id;
            }
        }
        transaction.commit();
    });
}

void PostgresStore::ForEachScore(const std::function<void(const StoredScore&)>& visit) {
    m_pool->With([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        StoredScore after;
        for (;;) {
            const pqxx::result page = transaction.exec_params(
                "SELECT user_id, level, score, ordinal FROM scores WHERE (user_id, level) > ($1, $2) "
                "ORDER BY user_id, level LIMIT $3",
                after.user, after.level, kPageRows);
            if (page.empty()) {
                break;
            }
            for (const pqxx::row& row : page) {
                after = {row[0].as<UserId>(), row[1].as<int>(), row[2].as<int32_t>(), row[3].as<int64_t>()};
                visit(after);
            }
        }
        transaction.commit();
    });
}

void PostgresStore::ForEachFollow(const std::function<void(const StoredFollow&)>& visit) {
    m_pool->With([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        for (int64_t after = 0;;) {
            const pqxx::result page = transaction.exec_params(
                "SELECT id, user_id, followed_id FROM follows WHERE id > $1 ORDER BY id LIMIT $2", after,
                kPageRows);
            if (page.empty()) {
                break;
            }
            for (const pqxx::row& row : page) {
                after = row[0].as<int64_t>();
                visit({row[1].as<UserId>(), row[2].as<UserId>()});
            }
        }
        transaction.commit();
    });
}

std::optional<StoredGhost> PostgresStore::Ghost(UserId user, int level) {
    return m_pool->With([&](pqxx::connection& connection) -> std::optional<StoredGhost> {
        pqxx::nontransaction transaction(connection);
        const pqxx::result rows = transaction.exec_prepared("ghost", user, level);
        if (rows.empty()) {
            return std::nullopt;
        }
        return StoredGhost{rows[0][0].as<int32_t>(), rows[0][1].as<std::string>()};
    });
}

namespace {

// `ids` as a PostgreSQL array literal: numbers only, never text from a request.
std::string ArrayLiteral(const std::vector<UserId>& ids) {
    std::string literal = "{";
    for (UserId id : ids) {
        literal.append(literal.size() > 1 ? "," : "").append(std::to_string(id));
    }
    return literal + "}";
}

}  // namespace

template <class Row, class... Args>
std::vector<Row> PostgresStore::Rows(const char* statement, Args&&... args) {
    return m_pool->With([&](pqxx::connection& connection) {
        pqxx::nontransaction transaction(connection);
        const pqxx::result rows = transaction.exec_prepared(statement, std::forward<Args>(args)...);
        std::vector<Row> read;
        read.reserve(rows.size());
        for (const pqxx::row& row : rows) {
            if constexpr (std::is_same_v<Row, StoredUser>) {
                read.push_back({row[0].as<UserId>(),
                                {},
                                row[1].as<std::string>(),
                                row[2].as<int>(),
                                row[3].as<int64_t>()});
            } else {
                read.push_back(row[0].as<Row>());
            }
        }
        return read;
    });
}

std::optional<UserId> PostgresStore::UserByDigest(const Uuid::Digest& digest) {
    const std::vector<UserId> found = Rows<UserId>("user_by_digest", Uuid::ToHex(digest));
    return found.empty() ? std::nullopt : std::optional<UserId>(found.front());
}

std::optional<UserId> PostgresStore::UserByName(std::string_view nick, int discriminator) {
    const std::vector<UserId> found = Rows<UserId>("user_by_name", std::string(nick), discriminator);
    return found.empty() ? std::nullopt : std::optional<UserId>(found.front());
}

std::vector<StoredUser> PostgresStore::Users(const std::vector<UserId>& ids) {
    return Rows<StoredUser>("users", ArrayLiteral(ids));
}

std::vector<int> PostgresStore::Discriminators(std::string_view nick) {
    return Rows<int>("discriminators", std::string(nick));
}

std::vector<UserId> PostgresStore::Followed(UserId user) {
    return Rows<UserId>("followed", user);
}

std::optional<StoredScore> PostgresStore::Score(UserId user, int level) {
    return m_pool->With([&](pqxx::connection& connection) -> std::optional<StoredScore> {
        pqxx::nontransaction transaction(connection);
        const pqxx::result rows = transaction.exec_prepared("score", user, level);
        if (rows.empty()) {
            return std::nullopt;
        }
        return StoredScore{user, level, rows[0][0].as<int32_t>(), rows[0][1].as<int64_t>()};
    });
}

std::vector<PostgresStore::LevelTally> PostgresStore::TallyScores() {
    return m_pool->With([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        const pqxx::result rows = transaction.exec(
            "SELECT level, sum(players), sum(ordinal_sum), max(highest_ordinal) FROM score_tallies "
            "GROUP BY level HAVING sum(players) > 0 ORDER BY level");
        std::vector<LevelTally> tallies;
        int64_t highest = 0;
        for (const pqxx::row& row : rows) {
            tallies.push_back({row[0].as<int>(), row[1].as<int64_t>(), row[2].as<int64_t>()});
            highest = std::max(highest, row[3].as<int64_t>());
        }
        transaction.exec_params(
            "SELECT setval('score_ordinals', $1) WHERE $1 > (SELECT last_value FROM score_ordinals)",
            highest);
        transaction.commit();
        return tallies;
    });
}

namespace {

// A rename that takes a name someone holds fails on its unique constraint;
// the savepoint keeps that failure from aborting the rest of the transaction.
// (libpqxx 6's subtransaction leaves the transaction aborted after such a
// failure, hence the savepoint by hand.)
bool Renamed(pqxx::work& transaction, const Rename& rename) {
    transaction.exec("SAVEPOINT rename");
    try {
        transaction.exec_prepared("rename_user", rename.user, rename.nick, rename.discriminator);
    } catch (const pqxx::unique_violation&) {
        transaction.exec("ROLLBACK TO SAVEPOINT rename");
        return false;
    }
    transaction.exec("RELEASE SAVEPOINT rename");
    return true;
}

// The columns of a commit's best times as PostgreSQL array literals; numbers
// only, written here, never text from a request.
class ScoreColumns {
public:
    void Add(Change& change) {
        const StoredScore& score = std::get<StoredScore>(change.what);
        Append(m_users, score.user);
        Append(m_levels, score.level);
        Append(m_scores, score.score);
        Append(m_ordinals, score.ordinal);
        m_changes.push_back(&change);
    }

    // Tells each change whether it was kept, and with which ordinal.
    void Write(pqxx::work& transaction) const {
        if (m_changes.empty()) {
            return;
        }
        const pqxx::result kept = transaction.exec_prepared(
            "keep_best_scores", Literal(m_users), Literal(m_levels), Literal(m_scores), Literal(m_ordinals));
        std::map<std::pair<UserId, int>, int64_t> ordinals;
        for (const pqxx::row& row : kept) {
            ordinals[{row[0].as<UserId>(), row[1].as<int>()}] = row[2].as<int64_t>();
        }
        for (Change* change : m_changes) {
            StoredScore& score = std::get<StoredScore>(change->what);
            const auto found = ordinals.find({score.user, score.level});
            change->applied = found != ordinals.end();
            if (change->applied) {
                score.ordinal = found->second;
            }
        }
    }

private:
    static void Append(std::string& column, int64_t value) {
        column.append(column.empty() ? "" : ",").append(std::to_string(value));
    }
    static std::string Literal(const std::string& column) { return "{" + column + "}"; }

    std::string m_users;
    std::string m_levels;
    std::string m_scores;
    std::string m_ordinals;
    std::vector<Change*> m_changes;
};

// Each follower of `changes` locked, so that the follow limit holds however
// many instances follow for one player at once.
void LockFollowers(pqxx::work& transaction, std::span<Change> changes) {
    std::vector<UserId> followers;
    for (const Change& change : changes) {
        if (const auto* follow = std::get_if<StoredFollow>(&change.what)) {
            followers.push_back(follow->user);
        }
    }
    if (!followers.empty()) {
        transaction.exec_prepared("lock_followers", ArrayLiteral(followers));
    }
}

void Apply(pqxx::work& transaction, Change& change, ScoreColumns& scores) {
    std::visit(Overloaded{
                   [&](const NewUser& user) {
                       const pqxx::result rows = transaction.exec_prepared(
                           "add_user", Uuid::ToHex(user.digest), user.nick, user.discriminator);
                       change.applied = !rows.empty();
                       change.newUser = change.applied ? rows[0][0].as<UserId>() : 0;
                   },
                   [&](const Rename& rename) { change.applied = Renamed(transaction, rename); },
                   [&](const StoredScore&) { scores.Add(change); },
                   [&](const StoredFollow& follow) {
                       change.applied = !transaction
                                             .exec_prepared("add_follow", follow.user, follow.followed,
                                                            static_cast<int64_t>(Players::kMostFollowed))
                                             .empty();
                   },
                   [&](const NewGhost& ghost) {
                       transaction.exec_prepared("put_ghost", ghost.user, ghost.level,
                                                 ghost.ghost.lastFrameTime, ghost.ghost.data);
                   },
               },
               change.what);
}

}  // namespace

void PostgresStore::Commit(std::span<Change> changes) {
    m_pool->With([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        LockFollowers(transaction, changes);
        ScoreColumns scores;
        for (Change& change : changes) {
            Apply(transaction, change, scores);
        }
        // After the other changes: a best time never depends on a player,
        // follow or ghost written in the same commit, as those reach the
        // memory (and so a later request) only once committed.
        scores.Write(transaction);
        transaction.commit();
    });
}

}  // namespace social
