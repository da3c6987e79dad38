#pragma once

#include <memory>
#include <string>

#include "tests/server/RedisServer.h"
#include "tests/support/TempFolder.h"

namespace servertest {

// One redis-server for the whole test run, started the first time a test
// asks for it and stopped when the tests end; each test's service gets a
// database of its own on it. Where it cannot run, Problem() says why and the
// scaled-out cases skip with that text.
class TestRedis {
public:
    static TestRedis& Get();

    bool Available() const { return m_server != nullptr; }
    const std::string& Problem() const { return m_problem; }

    // The URL of a database no other test used.
    std::string NewDatabase();

private:
    TestRedis();

    testsupport::TempFolder m_folder;
    std::unique_ptr<RedisServer> m_server;
    std::string m_problem;
    int m_databases = 0;
};

}  // namespace servertest
