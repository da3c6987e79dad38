#pragma once

#include <memory>
#include <string>

#include "tests/support/TempFolder.h"

namespace servertest {

// One PostgreSQL server for the whole test run, started by
// postgres-for-tests.sh in a temporary folder the first time a test asks for
// it and stopped when the tests end. Where PostgreSQL cannot run, Problem()
// says why and the PostgreSQL cases skip with that text.
class TestPostgres {
public:
    static TestPostgres& Get();

    bool Available() const { return m_problem.empty(); }
    const std::string& Problem() const { return m_problem; }

    // The URL of a new, empty database.
    std::string NewDatabase();
    // The URL of `database` on this server.
    std::string UrlOf(const std::string& database) const;

    // Stops the server if a test started it.
    static void StopIfStarted();

private:
    TestPostgres();
    static std::unique_ptr<TestPostgres>& Slot();
    void Stop();

    std::unique_ptr<testsupport::TempFolder> m_folder;
    std::string m_socketDir;
    std::string m_problem;
    int m_databases = 0;
    bool m_running = false;
};

}  // namespace servertest
