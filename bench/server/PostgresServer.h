#pragma once

#include <filesystem>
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

private:
    std::filesystem::path m_folder;
    std::string m_socketDir;
    std::string m_problem;
    int m_databases = 0;
};

}  // namespace socialbench
