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
    pqxx::connection admin("postgresql://postgres@/postgres?host=" + m_socketDir);
    pqxx::nontransaction create(admin);
    create.exec("CREATE DATABASE " + admin.quote_name(name));
    return "postgresql://postgres@/" + name + "?host=" + m_socketDir;
}

}  // namespace socialbench
