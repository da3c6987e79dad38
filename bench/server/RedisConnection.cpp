/*
 * Speaks the Redis protocol over one blocking loopback socket. Queue only encodes commands into
 * m_out, Flush sends them together, and ReadReply takes the answers in the order the commands were
 * queued, so each command needs its own ReadReply. Received bytes wait in m_in, where m_read marks
 * the first unread one; ReadLine and Skip move it forward and call Fill when they run short.
 */
#include "bench/server/RedisConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace socialbench {

RedisConnection::RedisConnection(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(m_socket);
        throw std::runtime_error("Cannot connect to redis-server on port " + std::to_string(port));
    }
    const int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

RedisConnection::~RedisConnection() {
    close(m_socket);
}

// Lengths count bytes, so a word may hold spaces or line breaks: {"PING"} becomes
// "*1\r\n$4\r\nPING\r\n".
void RedisConnection::Queue(const std::vector<std::string>& words) {
    m_out += "*" + std::to_string(words.size()) + "\r\n";
    for (const std::string& word : words) {
        m_out += "$" + std::to_string(word.size()) + "\r\n" + word + "\r\n";
    }
}

void RedisConnection::Flush() {
    size_t sent = 0;
    // send may take only part of the buffer, so the loop goes on from what was sent.
    while (sent < m_out.size()) {
        const ssize_t wrote = send(m_socket, m_out.data() + sent, m_out.size() - sent, 0);
        if (wrote <= 0) {
            break;
        }
        sent += static_cast<size_t>(wrote);
    }
    m_out.clear();
}

// Replies of the commands used here nest one level at most: an array of
// bulk strings.
bool RedisConnection::ReadReply(long long& elements) {
    std::string line;
    if (!ReadLine(line) || line.empty() || line[0] == '-') {
        return false;
    }
    elements = 1;
    if (line[0] == '$') {
        const long long length = std::stoll(line.substr(1));
        elements = length < 0 ? -1 : 1;
        // A nil, "$-1", has no body. Otherwise the body and its closing "\r\n" are skipped: 7
        // bytes for "$5".
        return length < 0 || Skip(static_cast<size_t>(length) + 2);
    }
    if (line[0] == '*') {
        elements = std::stoll(line.substr(1));
        for (long long i = 0; i < elements; ++i) {
            long long inner = 0;
            if (!ReadReply(inner)) {
                return false;
            }
        }
    }
    return true;
}

bool RedisConnection::Fill() {
    if (m_read > 0) {
        m_in.erase(0, m_read);
        m_read = 0;
    }
    char buffer[65536];
    const ssize_t got = recv(m_socket, buffer, sizeof(buffer), 0);
    if (got <= 0) {
        return false;
    }
    m_in.append(buffer, static_cast<size_t>(got));
    return true;
}

bool RedisConnection::ReadLine(std::string& line) {
    size_t end;
    // Fill moves the unread bytes to the front, so each search starts again from m_read; this also
    // finds a "\r\n" split between two receives.
    while ((end = m_in.find("\r\n", m_read)) == std::string::npos) {
        if (!Fill()) {
            return false;
        }
    }
    line.assign(m_in, m_read, end - m_read);
    m_read = end + 2;
    return true;
}

bool RedisConnection::Skip(size_t bytes) {
    while (m_in.size() - m_read < bytes) {
        if (!Fill()) {
            return false;
        }
    }
    m_read += bytes;
    return true;
}

}  // namespace socialbench
