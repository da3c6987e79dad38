/*
 * Runs a PostgreSQL server for the lifetime of the object and hands out URLs of numbered databases
 * on it. A failed start is kept as a message in m_problem, and only a server that started is
 * stopped again.
 */
#include "bench/server/PostgresServer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <pqxx/pqxx>

#include "tests/support/RunProgram.h"

namespace socialbench {

PostgresServer::PostgresServer(const std::filesystem::path& folder)
    : m_folder(folder), m_socketDir((folder / "pg").string()) {
    // The server runs as "postgres", which must reach its folder inside ours.
    chmod(folder.c_str(), 0711);
    setenv("POSTGRES_FSYNC", "on", 1);
    const testsupport::ProgramOutcome started =
        testsupport::RunProgram(POSTGRES_SCRIPT, {"start", m_socketDir}, m_folder);
    if (started.exitCode != 0) {
        m_problem = started.err.empty() ? "postgres-for-tests.sh failed" : started.err;
    }
}

PostgresServer::~PostgresServer() {
    if (m_problem.empty()) {
        testsupport::RunProgram(POSTGRES_SCRIPT, {"stop", m_socketDir}, m_folder);
    }
}

std::string PostgresServer::NewDatabase() {
    const std::string name = "bench" + std::to_string(++m_databases);
    pqxx::connection admin(UrlOf("postgres"));
    // CREATE DATABASE cannot run inside a transaction block.
    pqxx::nontransaction create(admin);
    create.exec("CREATE DATABASE " + admin.quote_name(name));
    return UrlOf(name);
}

// FILE_COPY copies the files as they are, where the default writes every
// block through the log.
std::string PostgresServer::CopyOfSeeded(const std::function<void(const std::string& url)>& seed) {
    // Only the first call seeds; later calls ignore their `seed` and copy the same template. The
    // first call makes bench1 and returns bench2, the next returns bench3. `seed` must close its
    // connections, as PostgreSQL refuses to copy a database in use.
    if (m_seeded.empty()) {
        const std::string url = NewDatabase();
        seed(url);
        m_seeded = "bench" + std::to_string(m_databases);
    }
    const std::string name = "bench" + std::to_string(++m_databases);
    pqxx::connection admin(UrlOf("postgres"));
    pqxx::nontransaction create(admin);
    create.exec("CREATE DATABASE " + admin.quote_name(name) + " TEMPLATE " + admin.quote_name(m_seeded) +
                " STRATEGY = FILE_COPY");
    return UrlOf(name);
}

std::string PostgresServer::UrlOf(const std::string& name) const {
    // A directory as host makes the client use the Unix socket in it.
    return "postgresql://postgres@/" + name + "?host=" + m_socketDir;
}

}  // namespace socialbench
