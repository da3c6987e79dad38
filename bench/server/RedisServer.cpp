/*
 * Keeps a redis-server child process running for as long as the object lives. The constructor
 * picks a free port, spawns the server on it and polls with PING, since a new process needs a
 * moment before it listens. The destructor stops the child and waits for its end.
 */
#include "bench/server/RedisServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/RedisConnection.h"
#include "tests/server/SpawnProcess.h"

namespace socialbench {

namespace {

// A port nobody listens on right now; the kernel picks it.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero here, which lets the kernel choose one; getsockname then reads the
    // choice back.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

bool Answers(int port) {
    try {
        RedisConnection connection(port);
        connection.Queue({"PING"});
        connection.Flush();
        long long elements = 0;
        return connection.ReadReply(elements);
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

RedisServer::RedisServer(const std::filesystem::path& folder) : m_port(FreePort()) {
    std::vector<std::string> words = {
        "redis-server", "--bind", "127.0.0.1", "--port",       std::to_string(m_port), "--save", "",
        "--appendonly", "no",     "--dir",     folder.string()};
    try {
        m_pid = servertest::SpawnProcess(std::move(words), folder / "redis.log", folder / "redis-errors.log");
    } catch (const std::runtime_error&) {
        throw std::runtime_error("Cannot start redis-server (apt-get install redis-server)");
    }
    // Sleeps at most 200 times 25 ms, 5 seconds in all, and stops at the first answer.
    for (int attempt = 0; attempt < 200 && !Answers(m_port); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

RedisServer::~RedisServer() {
    kill(m_pid, SIGTERM);
    // Reaps the child, so no zombie stays and its files are no longer in use afterwards.
    waitpid(m_pid, nullptr, 0);
}

}  // namespace socialbench
