#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/Store.h"

struct sqlite3;

namespace social {

// The store in one SQLite file (`social.db` in the data folder), in WAL mode
// with full synchronisation, so that every answered write survives a crash of
// the process and of the machine. Two connections: one writes (SQLite writes
// one transaction at a time anyway) with its statements prepared once, one
// reads, so that a read never waits for a commit's fsync.
class SqliteStore : public Store {
public:
    // Creates the folder and the file when missing; throws StoreError when
    // either cannot be opened or the schema is newer than this service knows.
    explicit SqliteStore(const std::filesystem::path& dataDir);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    static std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir);

    void ForEachUser(const std::function<void(const StoredUser&)>& visit) override;
    void ForEachScore(const std::function<void(const StoredScore&)>& visit) override;
    void ForEachFollow(const std::function<void(const StoredFollow&)>& visit) override;
    std::optional<StoredGhost> Ghost(UserId user, int level) override;
    void Commit(std::span<Change> changes) override;

private:
    struct Writes;

    // Runs `work` holding `mutex`, with SQLite's refusals as StoreError.
    template <typename Work>
    static auto Locked(std::mutex& mutex, Work&& work);
    void Apply(Change& change);
    void Migrate();
    int SchemaVersion();

    std::mutex m_writeMutex;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Writes> m_writes;
    std::mutex m_readMutex;
    sqlite3* m_readDb = nullptr;
};

}  // namespace social
