#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace socialbench {

// A PostgreSQL server for the benchmark, started in `folder` by the tests'
// postgres-for-tests.sh with its commits flushed to disk (as the SQLite
// store flushes its own), and stopped when the object goes.
class PostgresServer {
public:
    explicit PostgresServer(const std::filesystem::path& folder);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Empty when the server runs; else why it does not.
    const std::string& Problem() const { return m_problem; }
    // The URL of a new, empty database.
    std::string NewDatabase();
    // The URL of a new copy of one database filled by `seed(url)` at the
    // first call: seeding millions of rows takes minutes, a copy of their
    // files seconds.
    std::string CopyOfSeeded(const std::function<void(const std::string& url)>& seed);

private:
    std::string UrlOf(const std::string& name) const;

    std::filesystem::path m_folder;
    std::string m_socketDir;
    std::string m_problem;
    int m_databases = 0;
    std::string m_seeded;  // the name of the seeded database, once seeded
};

}  // namespace socialbench
