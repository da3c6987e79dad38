#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace servertest {

// Debian's redis-server as a child process on a free loopback port, its
// files in `folder`, without snapshots or an append-only file: the boards'
// usual in-memory form, so that a restart comes back empty.
class RedisServer {
public:
    // Throws std::runtime_error when redis-server cannot start.
    explicit RedisServer(const std::filesystem::path& folder);
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    int Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    // redis://127.0.0.1:port/database
    std::string Url(int database = 0) const;

    // Ends the server at once (SIGKILL), losing everything it held.
    void Kill();
    // Starts it again on the same port, empty; returns once it answers.
    void Start();

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace servertest
