#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/sqlite/Statement.h"
#include "engine/math/Vector3.h"
#include "engine/store/StoreCheckpointer.h"
#include "engine/store/StoreEntry.h"

struct sqlite3;

namespace engine {

// Everything the game keeps between runs: one flat key-value file per
// installation. There is no cache: every read goes to the file and every write
// is committed before it returns, so it survives the process being killed and
// another process (the command-line tool) sees it at once. A key holds one
// value; writing any kind replaces the old value and its kind. Reads that fail
// are logged and read as missing; writes that fail throw StoreError. For the
// main thread only.
class Store {
public:
    // Opens or creates `file` in an existing folder; throws StoreError when it
    // cannot. A file that is damaged or not a settings file is kept aside under
    // a new name and the store starts empty.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool HasKey(std::string_view key) const;

    // Empty when the key is missing or holds another kind.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);

    // `defaultValue` when the key is missing or holds another kind.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    // The whole stored integer, for a caller that mends a value written past
    // the int range instead of losing it.
    int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;

    // `defaultValue` when the key is missing or holds another kind.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    // Arrays come back bit for bit as written, and empty when the key is
    // missing or holds another kind. The overloads that fill `out` reuse its
    // memory, for callers that read often.
    std::vector<float> GetFloatArray(std::string_view key) const;
    void GetFloatArray(std::string_view key, std::vector<float>& out) const;
    void SetFloatArray(std::string_view key, std::span<const float> values);
    std::vector<Vector3> GetVector3Array(std::string_view key) const;
    void GetVector3Array(std::string_view key, std::vector<Vector3>& out) const;
    void SetVector3Array(std::string_view key, std::span<const Vector3> values);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every setting, sorted by key; for tools, not for game code.
    std::vector<StoreEntry> Entries() const;
    std::optional<StoreEntry> Find(std::string_view key) const;

    const std::filesystem::path& file() const { return m_file; }
    // The write-ahead log's folds back into the file so far, each off the
    // caller's thread; for tests and benchmarks.
    int checkpoints() const { return m_checkpointer ? m_checkpointer->folds() : 0; }

private:
    std::optional<std::string> Open();
    std::optional<std::string> Setup();
    void PrepareStatements();
    void SetAsideUnreadable(const std::string& reason);
    void Close();
    void FoldLogInTheBackground();
    static int OnCommit(void* context, sqlite3* db, const char* database, int logPages);

    template <typename OnRow>
    void ReadRow(std::string_view key, OnRow&& onRow) const;
    template <typename Value>
    bool Read(std::string_view key, StoreValueKind kind, Value& out) const;
    std::optional<StoreEntry> EntryOf(const base::Statement& row) const;
    template <typename Value>
    void Write(std::string_view key, StoreValueKind kind, const Value& value);
    template <typename Change>
    void Commit(const std::string& action, Change&& change);
    void LogReadError(std::string_view key, std::string_view reason) const;

    std::filesystem::path m_file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
    // Declared after m_db so they are finalized before the connection closes.
    mutable std::optional<base::Statement> m_selectKey;
    mutable std::optional<base::Statement> m_selectAll;
    std::optional<base::Statement> m_replace;
    std::optional<base::Statement> m_deleteKey;
    std::optional<base::Statement> m_deleteAll;
    // Declared last: it stops before anything else of the connection goes.
    std::unique_ptr<StoreCheckpointer> m_checkpointer;
    int m_logPagesAsked = 0;  // the log's length when a fold was last asked for
};

}  // namespace engine
