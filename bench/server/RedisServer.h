#pragma once

#include <sys/types.h>

#include <filesystem>

namespace socialbench {

// Debian's redis-server as a child process on a free loopback port, its
// files in `folder`, without snapshots or an append-only file: the
// sorted-set baseline in its usual in-memory form.
class RedisServer {
public:
    explicit RedisServer(const std::filesystem::path& folder);
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace socialbench
