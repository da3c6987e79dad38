#pragma once

#include <string>
#include <vector>

namespace socialbench {

// A plain RESP client on one TCP connection to a loopback redis-server:
// enough for ZADD, ZRANK and ZRANGE, pipelined.
class RedisConnection {
public:
    explicit RedisConnection(int port);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Queues one command; Flush sends every queued one at once.
    void Queue(const std::vector<std::string>& words);
    void Flush();
    // Reads one reply; false for an error reply or a broken connection.
    // `elements` is set to the array length (or -1 for a nil, 1 otherwise).
    bool ReadReply(long long& elements);

private:
    bool Fill();
    bool ReadLine(std::string& line);
    bool Skip(size_t bytes);

    int m_socket = -1;
    std::string m_out;
    std::string m_in;
    size_t m_read = 0;
};

}  // namespace socialbench
