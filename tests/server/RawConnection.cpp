/*
 * Speaks HTTP to the local service over a plain socket, for tests that send requests in pieces or
 * malformed. What is read gathers in m_received: ReceiveAnswer cuts one whole answer off its front
 * and leaves the rest for the next call, while ReceiveAll hands over everything up to the end.
 */
#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

namespace servertest {

namespace {

// Seconds a read may wait; after that recv fails, so a silent service cannot hang a test.
constexpr timeval kPatience{20, 0};
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// The number after `name:` in an answer's head; 0 when it has none.
size_t HeaderNumber(std::string_view head, std::string_view name) {
    // The line break before the name makes it match only at the start of a header line.
    const size_t at = head.find(std::string("\r\n").append(name).append(": "));
    if (at == std::string_view::npos) {
        return 0;
    }
    // The 4 stands for the line break before the name and the ": " after it.
    const std::string_view value = head.substr(at + name.size() + 4);
    size_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

}  // namespace

RawConnection::RawConnection(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof(kPatience));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

RawConnection::~RawConnection() {
    close(m_socket);
}

bool RawConnection::Send(const std::string& text) {
    // Without MSG_NOSIGNAL, writing to a connection the service has closed could kill the test
    // with SIGPIPE. A partial send counts as failed.
    return send(m_socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string RawConnection::ReceiveAll() {
    while (ReceiveMore()) {
    }
    return std::exchange(m_received, {});
}

HttpAnswer RawConnection::ReceiveAnswer() {
    size_t headEnd = m_received.find(kHeadEnd);
    while (headEnd == std::string::npos && ReceiveMore()) {
        // Searched anew from the start, as the separator may be split between two reads.
        headEnd = m_received.find(kHeadEnd);
    }
    if (headEnd == std::string::npos) {
        return {};
    }
    // Two bytes more than the head's text, so the last header keeps its line break.
    const std::string_view head = std::string_view(m_received).substr(0, headEnd + 2);
    const size_t bodyStart = headEnd + kHeadEnd.size();
    const size_t length = HeaderNumber(head, "Content-Length");
    while (m_received.size() < bodyStart + length && ReceiveMore()) {
    }
    if (m_received.size() < bodyStart + length) {
        return {};
    }
    HttpAnswer answer;
    // "HTTP/1.1 " is nine characters long, so the status code is at 9 to 11.
    const std::string_view code = std::string_view(m_received).substr(9, 3);
    std::from_chars(code.data(), code.data() + code.size(), answer.status);
    answer.body = m_received.substr(bodyStart, length);
    std::string error;
    answer.json = engine::Json::Parse(answer.body, error).value_or(engine::Json());
    // Bytes of a following answer may have arrived already and stay for the next call.
    m_received.erase(0, bodyStart + length);
    return answer;
}

// A close with data still unread on the peer's side arrives as a reset.
bool RawConnection::ClosedByPeer() {
    if (!m_received.empty()) {
        return false;
    }
    char byte = 0;
    const ssize_t got = recv(m_socket, &byte, 1, 0);
    // A byte that did arrive is kept, so a later ReceiveAnswer still finds its answer whole.
    m_received.append(&byte, got > 0 ? 1 : 0);
    // A timeout means that the connection is still open; an orderly end or another error, such as
    // a reset, means it is closed.
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool RawConnection::ReceiveMore() {
    char buffer[4096];
    const ssize_t got = recv(m_socket, buffer, sizeof(buffer), 0);
    if (got <= 0) {
        return false;
    }
    m_received.append(buffer, static_cast<size_t>(got));
    return true;
}

std::string PostRequest(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace servertest
