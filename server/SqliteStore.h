#pragma once

#include <filesystem>
#include <mutex>

#include "server/Store.h"

struct sqlite3;

namespace social {

// The store in one SQLite file (`social.db` in the data folder), in WAL mode
// with full synchronisation, so that every answered write survives a crash of
// the process and of the machine. One connection serves every thread in turn;
// SQLite writes one transaction at a time anyway.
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
    std::optional<UserId> AddUser(const Uuid::Digest& digest, std::string_view nick,
                                  int discriminator) override;
    bool RenameUser(UserId user, std::string_view nick, int discriminator) override;
    void KeepBestScore(const StoredScore& score) override;
    void AddFollow(const StoredFollow& follow) override;
    void PutGhost(UserId user, int level, const StoredGhost& ghost) override;
    std::optional<StoredGhost> Ghost(UserId user, int level) override;

private:
    // Runs `work` holding the connection, with SQLite's refusals as StoreError.
    template <typename Work>
    auto Locked(Work&& work);
    void Execute(const char* sql);
    void Migrate();
    int SchemaVersion();

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

}  // namespace social
