/*
 * Runs a real redis-server as a child process for the tests. The constructor takes a free port
 * once and calls Start, which spawns the program and polls it with PING until it answers. Start
 * may follow Kill: the port stays the same, so a URL handed out earlier still holds.
 */
#include "tests/server/RedisServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/RedisPool.h"
#include "tests/server/SpawnProcess.h"

namespace servertest {

namespace {

// How many databases one server offers: every test's service its own.
constexpr const char* kDatabases = "4096";

// A RedisError, as before the server listens, becomes false, so Start can simply ask again.
bool Answers(const std::string& url) {
    try {
        social::RedisPool redis(url, 1);
        return redis.Run({"PING"}).text == "PONG";
    } catch (const social::RedisError&) {
        return false;
    }
}

}  // namespace

RedisServer::RedisServer(const std::filesystem::path& folder) : m_folder(folder), m_port(FreeLoopbackPort()) {
    Start();
}

RedisServer::~RedisServer() {
    Kill();
}

std::string RedisServer::Url(int database) const {
    return "redis://127.0.0.1:" + std::to_string(m_port) + "/" + std::to_string(database);
}

void RedisServer::Kill() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        // Forgetting the reaped pid makes a second Kill, or the destructor after a Kill, do
        // nothing.
        m_pid = -1;
    }
}

// Polls until the server answers: it takes a few milliseconds to listen.
void RedisServer::Start() {
    std::vector<std::string> words = {
        "redis-server", "--bind", "127.0.0.1",      "--port", std::to_string(m_port),
        "--save",       "",       "--appendonly",   "no",     "--databases",
        kDatabases,     "--dir",  m_folder.string()};
    try {
        m_pid = SpawnProcess(std::move(words), m_folder / "redis.log", m_folder / "redis-errors.log");
    } catch (const std::runtime_error&) {
        throw std::runtime_error("Cannot start redis-server (apt-get install redis-server)");
    }
    // 400 tries 25 ms apart make the 10 s of the message, plus the tries' own time.
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (Answers(Url())) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("redis-server did not answer within 10 s; see " +
                             (m_folder / "redis.log").string());
}

}  // namespace servertest
