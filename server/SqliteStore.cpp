#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <string>
#include <system_error>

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

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError("SQLite: " + what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement with its parameters bound by position (from 1).
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            Fail(db, "cannot prepare a statement");
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }

    // True while a row is there to read; false once the statement is done.
    bool Step() {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            Fail(m_db, "a statement failed");
        }
        return false;
    }
    // Runs a statement that changes rows; false when it broke a uniqueness rule.
    bool StepUnlessTaken() {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_CONSTRAINT) {
            return false;
        }
        if (result != SQLITE_DONE) {
            Fail(m_db, "a change failed");
        }
        return true;
    }

    int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(m_statement, column)));
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK) {
            Fail(m_db, "cannot bind a value");
        }
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        throw StoreError("Cannot create the data folder " + dataDir.string() + ": " + error.message());
    }
    const std::string file = DatabaseFile(dataDir).string();
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string reason = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StoreError("Cannot open the database " + file + ": " + reason);
    }
    try {
        sqlite3_busy_timeout(m_db, 5000);
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = FULL");
        Execute("PRAGMA foreign_keys = ON");
        Migrate();
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_close(m_db);
}

std::filesystem::path SqliteStore::DatabaseFile(const std::filesystem::path& dataDir) {
    return dataDir / "social.db";
}

void SqliteStore::ForEachUser(const std::function<void(const StoredUser&)>& visit) {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT id, uuid_digest, nick, discriminator FROM users");
    while (select.Step()) {
        StoredUser user;
        user.id = select.Integer(0);
        if (!Uuid::FromHex(select.Text(1), user.digest)) {
            throw StoreError("The database holds a damaged player record (id " + std::to_string(user.id) +
                             ")");
        }
        user.nick = select.Text(2);
        user.discriminator = static_cast<int>(select.Integer(3));
        visit(user);
    }
}

void SqliteStore::ForEachScore(const std::function<void(const StoredScore&)>& visit) {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT user_id, level, score, ordinal FROM scores");
    while (select.Step()) {
        visit({select.Integer(0), static_cast<int>(select.Integer(1)),
               static_cast<int32_t>(select.Integer(2)), select.Integer(3)});
    }
}

void SqliteStore::ForEachFollow(const std::function<void(const StoredFollow&)>& visit) {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT user_id, followed_id FROM follows ORDER BY id");
    while (select.Step()) {
        visit({select.Integer(0), select.Integer(1)});
    }
}

std::optional<UserId> SqliteStore::AddUser(const Uuid::Digest& digest, std::string_view nick,
                                           int discriminator) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO users (uuid_digest, nick, discriminator) VALUES (?, ?, ?)");
    const std::string hex = Uuid::ToHex(digest);
    insert.Bind(1, hex).Bind(2, nick).Bind(3, discriminator);
    if (!insert.StepUnlessTaken()) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(m_db);
}

bool SqliteStore::RenameUser(UserId user, std::string_view nick, int discriminator) {
    std::lock_guard lock(m_mutex);
    Statement update(m_db, "UPDATE users SET nick = ?, discriminator = ? WHERE id = ?");
    update.Bind(1, nick).Bind(2, discriminator).Bind(3, user);
    return update.StepUnlessTaken();
}

void SqliteStore::KeepBestScore(const StoredScore& score) {
    std::lock_guard lock(m_mutex);
    Statement upsert(
        m_db,
        "INSERT INTO scores (user_id, level, score, ordinal) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (user_id, level) DO UPDATE SET score = excluded.score, ordinal = excluded.ordinal "
        "WHERE excluded.score < scores.score");
    upsert.Bind(1, score.user).Bind(2, score.level).Bind(3, score.score).Bind(4, score.ordinal);
    upsert.Step();
}

void SqliteStore::AddFollow(const StoredFollow& follow) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO follows (user_id, followed_id) VALUES (?, ?) ON CONFLICT DO NOTHING");
    insert.Bind(1, follow.user).Bind(2, follow.followed);
    insert.Step();
}

void SqliteStore::PutGhost(UserId user, int level, const StoredGhost& ghost) {
    std::lock_guard lock(m_mutex);
    Statement upsert(m_db,
                     "INSERT INTO ghosts (user_id, level, last_frame_time, data) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (user_id, level) DO UPDATE SET last_frame_time = excluded.last_frame_time, "
                     "data = excluded.data");
    upsert.Bind(1, user).Bind(2, level).Bind(3, ghost.lastFrameTime).Bind(4, ghost.data);
    upsert.Step();
}

std::optional<StoredGhost> SqliteStore::Ghost(UserId user, int level) {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT last_frame_time, data FROM ghosts WHERE user_id = ? AND level = ?");
    select.Bind(1, user).Bind(2, level);
    if (!select.Step()) {
        return std::nullopt;
    }
    return StoredGhost{static_cast<int32_t>(select.Integer(0)), select.Text(1)};
}

void SqliteStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw StoreError("SQLite: " + reason);
    }
}

// All steps run in one write transaction, so a service stopped half-way
// leaves the schema as it was, and two services starting at once take turns.
void SqliteStore::Migrate() {
    Execute("BEGIN IMMEDIATE");
    try {
        Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const int version = SchemaVersion();
        if (version > static_cast<int>(kMigrations.size())) {
            throw StoreError("The database has schema version " + std::to_string(version) +
                             ", newer than this service knows (" + std::to_string(kMigrations.size()) +
                             "); run a newer kayak-social");
        }
        for (size_t step = static_cast<size_t>(version); step < kMigrations.size(); ++step) {
            Execute(kMigrations[step]);
        }
        Execute("DELETE FROM schema_version");
        Statement record(m_db, "INSERT INTO schema_version (version) VALUES (?)");
        record.Bind(1, static_cast<int64_t>(kMigrations.size()));
        record.Step();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteStore::SchemaVersion() {
    Statement select(m_db, "SELECT version FROM schema_version");
    return select.Step() ? static_cast<int>(select.Integer(0)) : 0;
}

}  // namespace social
