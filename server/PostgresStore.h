#pragma once

#include <memory>
#include <string>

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

private:
    class ConnectionPool;

    std::unique_ptr<ConnectionPool> m_pool;
};

}  // namespace social
