/*
 * Shares one Redis server among tests and numbers their databases from 1 up.
 */
#include "tests/server/TestRedis.h"

#include <stdexcept>

namespace servertest {

TestRedis& TestRedis::Get() {
    static TestRedis redis;
    return redis;
}

TestRedis::TestRedis() {
    try {
        // A throw here leaves m_server null, so Available() is false.
        m_server = std::make_unique<RedisServer>(m_folder.path());
    } catch (const std::runtime_error& error) {
        m_problem = std::string("Scaled-out cases skipped: ") + error.what();
    }
}

std::string TestRedis::NewDatabase() {
    return m_server->Url(++m_databases);
}

}  // namespace servertest
