#pragma once

#include <string>

#include "tests/server/ServiceStand.h"

namespace servertest {

// A connection to a loopback port driven by hand, for what a client library
// would not send: a body in parts, broken framing, requests back to back.
// Every wait for the peer gives up after a generous time, so that a service
// that does not answer fails the test instead of hanging it.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_connected; }
    // False when not all of `text` could be sent (the peer closed, say).
    bool Send(const std::string& text);
    // Everything until the peer closes the connection.
    std::string ReceiveAll();
    // The next answer: status line, headers and a body of its Content-Length;
    // status 0 when the connection ends (or nothing comes) before a whole one.
    HttpAnswer ReceiveAnswer();
    // Whether the peer has closed the connection, with nothing more sent on it.
    bool ClosedByPeer();

private:
    // Appends what comes next to m_received; false when the connection ended or nothing came.
    bool ReceiveMore();

    int m_socket;
    bool m_connected = false;
    std::string m_received;  // received and not yet taken
};

// A POST request of `body` with its Content-Length, as the game sends it.
std::string PostRequest(const std::string& path, const std::string& body);

}  // namespace servertest
