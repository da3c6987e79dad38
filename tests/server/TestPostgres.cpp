/*
 * Runs one PostgreSQL server through a script and hands each caller a database of its own. The
 * first Get() starts the server, and the outcome is kept either as a running flag or as a problem
 * text. Callers check Available() before NewDatabase(), which needs a live server to connect to.
 */
#include "tests/server/TestPostgres.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <pqxx/pqxx>

#include "tests/support/RunProgram.h"

namespace servertest {

namespace {

class StopPostgresAtEnd : public testing::Environment {
public:
    void TearDown() override { TestPostgres::StopIfStarted(); }
};

// GoogleTest owns and deletes the environment; the variable exists so that registration happens
// before main.
[[maybe_unused]] testing::Environment* const kStopAtEnd =
    testing::AddGlobalTestEnvironment(new StopPostgresAtEnd);

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::unique_ptr<TestPostgres>& TestPostgres::Slot() {
    static std::unique_ptr<TestPostgres> postgres;
    return postgres;
}

TestPostgres& TestPostgres::Get() {
    if (!Slot()) {
        // The constructor is private, so std::make_unique could not call it.
        Slot().reset(new TestPostgres());
    }
    return *Slot();
}

void TestPostgres::StopIfStarted() {
    if (Slot()) {
        Slot()->Stop();
    }
}

TestPostgres::TestPostgres() : m_folder(std::make_unique<testsupport::TempFolder>()) {
    // The server runs as "postgres", which must reach its folder inside ours.
    chmod(m_folder->path().c_str(), 0711);
    m_socketDir = (m_folder->path() / "pg").string();
    const testsupport::ProgramOutcome started =
        testsupport::RunProgram(POSTGRES_SCRIPT, {"start", m_socketDir}, m_folder->path());
    if (started.exitCode != 0) {
        // The fixed prefix keeps this text non-empty even when the script printed nothing, and
        // Available() depends on that.
        m_problem = "PostgreSQL cases skipped: " + FirstLine(started.err);
        return;
    }
    m_running = true;
}

std::string TestPostgres::NewDatabase() {
    const std::string name = "test" + std::to_string(++m_databases);
    pqxx::connection admin(UrlOf("postgres"));
    // PostgreSQL refuses CREATE DATABASE inside a transaction block.
    pqxx::nontransaction create(admin);
    create.exec("CREATE DATABASE " + admin.quote_name(name));
    return UrlOf(name);
}

std::string TestPostgres::UrlOf(const std::string& database) const {
    // libpq takes a host that starts with a slash as the folder of a Unix socket.
    return "postgresql://postgres@/" + database + "?host=" + m_socketDir;
}

void TestPostgres::Stop() {
    if (m_running) {
        testsupport::RunProgram(POSTGRES_SCRIPT, {"stop", m_socketDir}, m_folder->path());
        m_running = false;
    }
}

}  // namespace servertest
