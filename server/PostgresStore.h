#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace social {

// The store in a PostgreSQL database (Debian's postgresql, through libpqxx).
// Up to `connections` connections are opened as requests need them and kept;
// a request waits when all are busy. Each change is one statement in
// autocommit, so it is committed when the call returns.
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
    std::optional<UserId> AddUser(const Uuid::Digest& digest, std::string_view nick,
                                  int discriminator) override;
    bool RenameUser(UserId user, std::string_view nick, int discriminator) override;
    void KeepBestScore(const StoredScore& score) override;
    void AddFollow(const StoredFollow& follow) override;
    void PutGhost(UserId user, int level, const StoredGhost& ghost) override;
    std::optional<StoredGhost> Ghost(UserId user, int level) override;

private:
    class ConnectionPool;

    std::unique_ptr<ConnectionPool> m_pool;
};

}  // namespace social
