#include "engine/store/Store.h"

#include <sqlite3.h>

#include <system_error>

#include "base/sqlite/SqliteError.h"
#include "engine/core/Log.h"
#include "engine/store/StoreCodec.h"
#include "engine/store/StoreError.h"

namespace engine {

namespace {

using base::SqliteError;
using base::Statement;

// Long enough to wait out a commit of the other process (the tool reading
// while the game writes), short enough that a stuck lock shows as an error.
constexpr int kBusyTimeoutMs = 2000;
// SQLite's own length of log at which it folds the log back into the file.
constexpr int kFoldLogPages = 1000;

constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// Compiles against the table's columns, so a table of another shape is caught
// when opening rather than on the first read.
constexpr const char* kProbeTableSql = "SELECT key, kind, value FROM entries LIMIT 0";

constexpr int kKeyColumn = 0;
constexpr int kKindColumn = 1;
constexpr int kValueColumn = 2;

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

StoreError OpenError(const std::filesystem::path& file, std::string_view reason) {
    return StoreError("Cannot open stored settings file " + Quoted(file) + ": " + std::string(reason));
}

// Whether SQLite blames the file's contents rather than the system: those
// files are set aside, anything else is an error for the caller to see.
bool IsDamage(int result) {
    switch (result & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        // Our SQL is fixed, so failing to compile it means the tables are not ours.
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

int KeepFirstValue(void* firstValue, int columns, char** values, char**) {
    auto* kept = static_cast<std::string*>(firstValue);
    if (kept->empty() && columns > 0 && values[0] != nullptr) {
        *kept = values[0];
    }
    return SQLITE_OK;
}

// Runs one statement of the setup and returns the first value of its result.
// Throws StoreError for failures that are not the file's damage, and returns
// SQLite's reason in `damage` for those that are.
std::string RunSetup(sqlite3* db, const std::filesystem::path& file, const char* sql,
                     std::optional<std::string>& damage) {
    std::string firstValue;
    int result = sqlite3_exec(db, sql, KeepFirstValue, &firstValue, nullptr);
    if (result != SQLITE_OK) {
        if (!IsDamage(result)) {
            throw OpenError(file, sqlite3_errmsg(db));
        }
        damage = sqlite3_errmsg(db);
    }
    return firstValue;
}

std::filesystem::path UnusedCorruptName(const std::filesystem::path& file) {
    std::filesystem::path candidate = WithSuffix(file, ".corrupt");
    for (int number = 2; std::filesystem::exists(candidate); ++number) {
        candidate = WithSuffix(file, ".corrupt-" + std::to_string(number));
    }
    return candidate;
}

void MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (!std::filesystem::exists(from, error)) {
        return;
    }
    std::filesystem::rename(from, to, error);
    if (error) {
        throw StoreError("Cannot set aside unreadable stored settings file " + Quoted(from) + " as " +
                         Quoted(to) + ": " + error.message());
    }
}

StoreValueKind KindOf(const Statement& row) {
    return static_cast<StoreValueKind>(row.ColumnInt(kKindColumn));
}

bool DecodeEntry(const Statement& row, StoreEntry& entry) {
    entry.key = row.ColumnText(kKeyColumn);
    entry.kind = KindOf(row);
    return StoreCodec::Describe(row, kValueColumn, entry);
}

}  // namespace

Store::Store(const std::filesystem::path& file) : m_file(file), m_db(nullptr, sqlite3_close) {
    if (std::optional<std::string> damage = Open()) {
        SetAsideUnreadable(*damage);
        if (std::optional<std::string> stillDamaged = Open()) {
            throw OpenError(m_file, *stillDamaged);
        }
    }
}

Store::~Store() = default;

bool Store::HasKey(std::string_view key) const {
    bool found = false;
    ReadRow(key, [&](const Statement&) { found = true; });
    return found;
}

std::string Store::GetString(std::string_view key) const {
    std::string value;
    Read(key, StoreValueKind::Text, value);
    return value;
}

void Store::SetString(std::string_view key, std::string_view value) {
    Write(key, StoreValueKind::Text, value);
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    int32_t value = defaultValue;
    Read(key, StoreValueKind::Int, value);
    return value;
}

int64_t Store::GetInt64(std::string_view key, int64_t defaultValue) const {
    int64_t value = defaultValue;
    Read(key, StoreValueKind::Int, value);
    return value;
}

void Store::SetInt(std::string_view key, int32_t value) {
    Write(key, StoreValueKind::Int, static_cast<int64_t>(value));
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Read(key, StoreValueKind::Float, value);
    return value;
}

void Store::SetFloat(std::string_view key, float value) {
    Write(key, StoreValueKind::Float, std::span<const std::byte>(StoreCodec::Encode(value)));
}

std::vector<float> Store::GetFloatArray(std::string_view key) const {
    std::vector<float> values;
    GetFloatArray(key, values);
    return values;
}

void Store::GetFloatArray(std::string_view key, std::vector<float>& out) const {
    out.clear();
    Read(key, StoreValueKind::FloatArray, out);
}

void Store::SetFloatArray(std::string_view key, std::span<const float> values) {
    Write(key, StoreValueKind::FloatArray, std::span<const std::byte>(StoreCodec::Encode(values)));
}

std::vector<Vector3> Store::GetVector3Array(std::string_view key) const {
    std::vector<Vector3> values;
    GetVector3Array(key, values);
    return values;
}

void Store::GetVector3Array(std::string_view key, std::vector<Vector3>& out) const {
    out.clear();
    Read(key, StoreValueKind::Vector3Array, out);
}

void Store::SetVector3Array(std::string_view key, std::span<const Vector3> values) {
    Write(key, StoreValueKind::Vector3Array, std::span<const std::byte>(StoreCodec::Encode(values)));
}

void Store::DeleteKey(std::string_view key) {
    Commit("delete '" + std::string(key) + "'", [&] { m_deleteKey->Bind(1, key).Run(); });
}

void Store::DeleteAll() {
    Commit("delete all settings", [&] { m_deleteAll->Run(); });
}

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> entries;
    try {
        m_selectAll->Run([&](const Statement& row) {
            if (std::optional<StoreEntry> entry = EntryOf(row)) {
                entries.push_back(std::move(*entry));
            }
        });
    } catch (const SqliteError& error) {
        Log::Error("Cannot list stored settings file " + Quoted(m_file) + ": " + error.what());
    }
    return entries;
}

std::optional<StoreEntry> Store::Find(std::string_view key) const {
    std::optional<StoreEntry> entry;
    ReadRow(key, [&](const Statement& row) { entry = EntryOf(row); });
    return entry;
}

std::optional<std::string> Store::Open() {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a connection even when opening fails, to carry the reason.
    m_db.reset(db);
    if (result != SQLITE_OK) {
        throw OpenError(m_file, sqlite3_errmsg(db));
    }
    if (std::optional<std::string> damage = Setup()) {
        return damage;
    }
    PrepareStatements();
    FoldLogInTheBackground();
    return std::nullopt;
}

// SQLite would fold the log into the file inside the commit that makes it
// long, holding up that commit for milliseconds; the hook replaces that.
void Store::FoldLogInTheBackground() {
    m_checkpointer = std::make_unique<StoreCheckpointer>(m_file);
    sqlite3_wal_hook(m_db.get(), OnCommit, this);
}

// Once per stretch of log: while commits keep coming a fold may not catch up
// with the log's end, and the log then starts again only later.
int Store::OnCommit(void* context, sqlite3*, const char*, int logPages) {
    auto& store = *static_cast<Store*>(context);
    if (logPages < store.m_logPagesAsked) {
        store.m_logPagesAsked = 0;  // the log started again from its beginning
    }
    if (logPages >= store.m_logPagesAsked + kFoldLogPages) {
        store.m_logPagesAsked = logPages;
        store.m_checkpointer->Request();
    }
    return SQLITE_OK;
}

std::optional<std::string> Store::Setup() {
    sqlite3* db = m_db.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::optional<std::string> damage;
    std::string journalMode = RunSetup(db, m_file, "PRAGMA journal_mode = WAL", damage);
    if (damage) {
        return damage;
    }
    if (journalMode != "wal") {
        Log::Warning("Stored settings file " + Quoted(m_file) +
                     " cannot use write-ahead logging (journal mode '" + journalMode +
                     "'); the tool may have to wait while the game writes");
    }
    // With write-ahead logging, NORMAL still keeps every commit through a
    // killed process; only a power cut may lose the last ones.
    for (const char* sql : {"PRAGMA synchronous = NORMAL", kCreateTableSql, kProbeTableSql}) {
        RunSetup(db, m_file, sql, damage);
        if (damage) {
            return damage;
        }
    }
    std::string check = RunSetup(db, m_file, "PRAGMA quick_check", damage);
    if (!damage && check != "ok") {
        damage = check;
    }
    return damage;
}

void Store::PrepareStatements() {
    sqlite3* db = m_db.get();
    try {
        m_selectKey.emplace(db, "SELECT key, kind, value FROM entries WHERE key = ?1");
        m_selectAll.emplace(db, "SELECT key, kind, value FROM entries ORDER BY key");
        m_replace.emplace(db, "REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
        m_deleteKey.emplace(db, "DELETE FROM entries WHERE key = ?1");
        m_deleteAll.emplace(db, "DELETE FROM entries");
    } catch (const SqliteError& error) {
        throw OpenError(m_file, error.what());
    }
}

void Store::SetAsideUnreadable(const std::string& reason) {
    // Closing would otherwise fold the write-ahead log into the damaged file
    // and delete it; both are kept as they are.
    sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    std::filesystem::path keptAs = UnusedCorruptName(m_file);
    for (std::string_view companion : {"", "-wal", "-shm"}) {
        MoveIfPresent(WithSuffix(m_file, companion), WithSuffix(keptAs, companion));
    }
    Log::Error("Stored settings file " + Quoted(m_file) + " is unreadable (" + reason + "); kept it as " +
               Quoted(keptAs) + " and started with empty settings");
}

void Store::Close() {
    m_checkpointer.reset();
    m_selectKey.reset();
    m_selectAll.reset();
    m_replace.reset();
    m_deleteKey.reset();
    m_deleteAll.reset();
    m_db.reset();
}

template <typename OnRow>
void Store::ReadRow(std::string_view key, OnRow&& onRow) const {
    try {
        m_selectKey->Bind(1, key).Run(onRow);
    } catch (const SqliteError& error) {
        LogReadError(key, error.what());
    }
}

template <typename Value>
bool Store::Read(std::string_view key, StoreValueKind kind, Value& out) const {
    bool found = false;
    ReadRow(key, [&](const Statement& row) {
        if (KindOf(row) != kind) {
            return;
        }
        found = StoreCodec::Decode(row, kValueColumn, out);
        if (!found) {
            LogReadError(key, "its stored value is damaged");
        }
    });
    return found;
}

std::optional<StoreEntry> Store::EntryOf(const Statement& row) const {
    StoreEntry entry;
    if (!DecodeEntry(row, entry)) {
        LogReadError(entry.key, "its stored value is damaged");
        return std::nullopt;
    }
    return entry;
}

template <typename Value>
void Store::Write(std::string_view key, StoreValueKind kind, const Value& value) {
    Commit("save '" + std::string(key) + "'",
           [&] { m_replace->Bind(1, key).Bind(2, static_cast<int64_t>(kind)).Bind(3, value).Run(); });
}

template <typename Change>
void Store::Commit(const std::string& action, Change&& change) {
    try {
        change();
    } catch (const SqliteError& error) {
        throw StoreError("Cannot " + action + " in stored settings file " + Quoted(m_file) + ": " +
                         error.what());
    }
}

void Store::LogReadError(std::string_view key, std::string_view reason) const {
    Log::Error("Cannot read '" + std::string(key) + "' from stored settings file " + Quoted(m_file) + " (" +
               std::string(reason) + "); reading it as missing");
}

}  // namespace engine
