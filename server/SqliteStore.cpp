/*
 * Keeps players, scores, follows and ghosts in one SQLite file. The constructor sets up the
 * writing connection, migrates the schema, prepares the write statements and only then opens the
 * reading connection. After that a batch of writes enters through Commit, which hands each change
 * to Apply inside one transaction and gets the outcome written back into the change. Reads use the
 * other connection, and each connection has its own mutex, taken in Locked.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/sqlite/SqliteError.h"
#include "base/sqlite/Statement.h"
#include "server/Overloaded.h"

namespace social {

namespace {

// Each entry moves the schema one version up; the list only ever grows.
constexpr std::array<const char*, 1> kMigrations = {
    "CREATE TABLE users ("
    "  id INTEGER PRIMARY KEY,"
    "  uuid_digest TEXT NOT NULL UNIQUE,"
    "  nick TEXT NOT NULL,"
    "  discriminator INTEGER NOT NULL,"
    "  UNIQUE (nick, discriminator));"
    "CREATE TABLE scores ("
    "  user_id INTEGER NOT NULL REFERENCES users (id),"
    "  level INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  ordinal INTEGER NOT NULL,"
    "  PRIMARY KEY (user_id, level)) WITHOUT ROWID;"
    "CREATE TABLE follows ("
    "  id INTEGER PRIMARY KEY,"
    "  user_id INTEGER NOT NULL REFERENCES users (id),"
    "  followed_id INTEGER NOT NULL REFERENCES users (id),"
    "  UNIQUE (user_id, followed_id));"
    "CREATE TABLE ghosts ("
    "  user_id INTEGER NOT NULL REFERENCES users (id),"
    "  level INTEGER NOT NULL,"
    "  last_frame_time INTEGER NOT NULL,"
    "  data TEXT NOT NULL,"
    "  PRIMARY KEY (user_id, level));",
};

using base::Statement;

// The service prepares each statement for the one call that runs it.
Statement Prepared(sqlite3* db, const char* sql) {
    return Statement(db, sql, Statement::Reuse::Once);
}

// NOMUTEX turns off SQLite's own locking of the connection, so once the store is shared, each use
// of the handle has to hold the mutex that belongs to it.
sqlite3* OpenConnection(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the reason and has to be
        // closed. The text belongs to that handle, so it is copied before the close. Closing a
        // null handle does nothing.
        const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("Cannot open the database " + file + ": " + reason);
    }
    // Waits up to 5 seconds for a lock held by another connection or process before giving up as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Runs every statement in `sql` up to the first that fails, so one migration string can create
// several tables. It takes no parameters and drops any rows.
void Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError("SQLite: " + reason);
    }
}

}  // namespace

// The writing connection's statements, prepared once after the schema is in
// place and run by every commit.
struct SqliteStore::Writes {
    explicit Writes(sqlite3* db)
        : addUser(db, "INSERT INTO users (uuid_digest, nick, discriminator) VALUES (?, ?, ?)"),
          renameUser(db, "UPDATE users SET nick = ?, discriminator = ? WHERE id = ?"),
          keepBestScore(db,
                        "INSERT INTO scores (user_id, level, score, ordinal) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (user_id, level) DO UPDATE SET score = excluded.score, "
                        "ordinal = excluded.ordinal WHERE excluded.score < scores.score"),
          addFollow(db, "INSERT INTO follows (user_id, followed_id) VALUES (?, ?) ON CONFLICT DO NOTHING"),
          putGhost(db,
                   "INSERT INTO ghosts (user_id, level, last_frame_time, data) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (user_id, level) DO UPDATE SET last_frame_time = excluded.last_frame_time, "
                   "data = excluded.data"),
          begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT") {}

    Statement addUser;
    Statement renameUser;
    // With 3598 stored, a new 3600 or another 3598 fails the WHERE and leaves the row alone, while
    // 3550 replaces score and ordinal together. A tie therefore keeps the ordinal of whoever
    // reached it first.
    Statement keepBestScore;
    Statement addFollow;
    // Unlike a score, a ghost replaces the stored one whatever its time.
    Statement putGhost;
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here,
    // before any change has run.
    Statement begin;
    Statement commit;
};

// Defined first, as its return type is deduced.
template <typename Work>
auto SqliteStore::Locked(std::mutex& mutex, Work&& work) {
    // Held until `work` returns. The mutex is not recursive, so `work`, and any visitor it calls,
    // must not enter a method that locks the same one.
    std::lock_guard lock(mutex);
    try {
        return work();
    } catch (const base::SqliteError& error) {
        // Only base::SqliteError is translated; a StoreError thrown inside `work` passes through
        // with its own message.
        throw StoreError(std::string("SQLite: ") + error.what());
    }
}

SqliteStore::SqliteStore(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        throw StoreError("Cannot create the data folder " + dataDir.string() + ": " + error.message());
    }
    const std::string file = DatabaseFile(dataDir).string();
    m_db = OpenConnection(file);
    try {
        Execute(m_db, "PRAGMA journal_mode = WAL");
        Execute(m_db, "PRAGMA synchronous = FULL");
        Execute(m_db, "PRAGMA foreign_keys = ON");
        // Migrate comes first because preparing a statement fails when its tables do not exist.
        Locked(m_writeMutex, [&] {
            Migrate();
            m_writes = std::make_unique<Writes>(m_db);
        });
        m_readDb = OpenConnection(file);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so everything opened so far
        // is released here. m_readDb may still be null.
        m_writes.reset();
        sqlite3_close(m_readDb);
        sqlite3_close(m_db);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    // sqlite3_close refuses a connection that still has prepared statements. Left to the member's
    // own destruction, they would go only after the closes below.
    m_writes.reset();
    sqlite3_close(m_readDb);
    sqlite3_close(m_db);
}

std::filesystem::path SqliteStore::DatabaseFile(const std::filesystem::path& dataDir) {
    return dataDir / "social.db";
}

void SqliteStore::ForEachUser(const std::function<void(const StoredUser&)>& visit) {
    Locked(m_readMutex, [&] {
        Prepared(m_readDb, "SELECT id, uuid_digest, nick, discriminator FROM users")
            .Run([&](const Statement& row) {
                StoredUser user;
                user.id = row.ColumnInt(0);
                // Digests are stored as 64 lower-case hex digits. Any other text ends the whole
                // load, rather than leaving one player out.
                if (!Uuid::FromHex(row.ColumnText(1), user.digest)) {
                    throw StoreError("The database holds a damaged player record (id " +
                                     std::to_string(user.id) + ")");
                }
                user.nick = row.ColumnText(2);
                user.discriminator = static_cast<int>(row.ColumnInt(3));
                visit(user);
            });
    });
}

void SqliteStore::ForEachScore(const std::function<void(const StoredScore&)>& visit) {
    Locked(m_readMutex, [&] {
        Prepared(m_readDb, "SELECT user_id, level, score, ordinal FROM scores")
            .Run([&](const Statement& row) {
                visit({row.ColumnInt(0), static_cast<int>(row.ColumnInt(1)),
                       static_cast<int32_t>(row.ColumnInt(2)), row.ColumnInt(3)});
            });
    });
}

void SqliteStore::ForEachFollow(const std::function<void(const StoredFollow&)>& visit) {
    Locked(m_readMutex, [&] {
        // SQLite gives a new row an id above the highest present, so ordering by id is ordering by
        // insertion.
        Prepared(m_readDb, "SELECT user_id, followed_id FROM follows ORDER BY id")
            .Run([&](const Statement& row) {
                visit({row.ColumnInt(0), row.ColumnInt(1)});
            });
    });
}

std::optional<StoredGhost> SqliteStore::Ghost(UserId user, int level) {
    return Locked(m_readMutex, [&] {
        // Stays empty when there is no such row. The primary key allows at most one, so the
        // callback cannot overwrite an earlier result.
        std::optional<StoredGhost> ghost;
        Statement select =
            Prepared(m_readDb, "SELECT last_frame_time, data FROM ghosts WHERE user_id = ? AND level = ?");
        select.Bind(1, user).Bind(2, level).Run([&](const Statement& row) {
            ghost = StoredGhost{static_cast<int32_t>(row.ColumnInt(0)), std::string(row.ColumnText(1))};
        });
        return ghost;
    });
}

void SqliteStore::Commit(std::span<Change> changes) {
    Locked(m_writeMutex, [&] {
        // Outside the try, since a failed BEGIN leaves nothing to roll back.
        m_writes->begin.Run();
        try {
            for (Change& change : changes) {
                Apply(change);
            }
            m_writes->commit.Run();
        } catch (...) {
            // Ends the transaction so that the next BEGIN can succeed. SQLite may already have
            // rolled back by itself, so the result is ignored and the first error is the one
            // reported. Outcomes already written into `changes` no longer count.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

// A refused statement inside a transaction undoes only itself in SQLite, so
// the other changes of the transaction stand.
void SqliteStore::Apply(Change& change) {
    Writes& writes = *m_writes;
    std::visit(Overloaded{
                   [&](const NewUser& user) {
                       const std::string hex = Uuid::ToHex(user.digest);
                       change.applied = writes.addUser.Bind(1, hex)
                                            .Bind(2, user.nick)
                                            .Bind(3, user.discriminator)
                                            .RunUnlessConstrained();
                       // The last row id belongs to the connection, and the write mutex keeps
                       // other inserts away from it. After a refused insert it would still name an
                       // earlier row, hence the 0.
                       change.newUser = change.applied ? sqlite3_last_insert_rowid(m_db) : 0;
                   },
                   [&](const Rename& rename) {
                       // A row does not conflict with itself, so a player may be given the name
                       // and discriminator they already have.
                       change.applied = writes.renameUser.Bind(1, rename.nick)
                                            .Bind(2, rename.discriminator)
                                            .Bind(3, rename.user)
                                            .RunUnlessConstrained();
                   },
                   [&](const StoredScore& score) {
                       // The statement settles an existing row itself, so `applied` keeps its
                       // value whether or not the score was lower.
                       writes.keepBestScore.Bind(1, score.user)
                           .Bind(2, score.level)
                           .Bind(3, score.score)
                           .Bind(4, score.ordinal)
                           .Run();
                   },
                   [&](const StoredFollow& follow) {
                       writes.addFollow.Bind(1, follow.user).Bind(2, follow.followed).Run();
                   },
                   [&](const NewGhost& ghost) {
                       writes.putGhost.Bind(1, ghost.user)
                           .Bind(2, ghost.level)
                           .Bind(3, ghost.ghost.lastFrameTime)
                           .Bind(4, ghost.ghost.data)
                           .Run();
                   },
               },
               change.what);
}

// All steps run in one write transaction, so a service stopped half-way
// leaves the schema as it was, and two services starting at once take turns.
void SqliteStore::Migrate() {
    Execute(m_db, "BEGIN IMMEDIATE");
    try {
        Execute(m_db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // Read under the write lock, so another service cannot migrate between this check and the
        // steps below.
        const int version = SchemaVersion();
        if (version > static_cast<int>(kMigrations.size())) {
            throw StoreError("The database has schema version " + std::to_string(version) +
                             ", newer than this service knows (" + std::to_string(kMigrations.size()) +
                             "); run a newer kayak-social");
        }
        // The version is also the index of the first step to run: a new database has 0 and runs
        // kMigrations[0], while one at version 1 runs nothing with a list of one.
        for (size_t step = static_cast<size_t>(version); step < kMigrations.size(); ++step) {
            Execute(m_db, kMigrations[step]);
        }
        // Clearing the table before the insert keeps it at a single row, which SchemaVersion
        // relies on.
        Execute(m_db, "DELETE FROM schema_version");
        Prepared(m_db, "INSERT INTO schema_version (version) VALUES (?)")
            .Bind(1, static_cast<int64_t>(kMigrations.size()))
            .Run();
        Execute(m_db, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Gives 0 when the table is empty, as in a new database. The table itself must exist already.
int SqliteStore::SchemaVersion() {
    int version = 0;
    Prepared(m_db, "SELECT version FROM schema_version").Run([&](const Statement& row) {
        version = static_cast<int>(row.ColumnInt(0));
    });
    return version;
}

}  // namespace social
