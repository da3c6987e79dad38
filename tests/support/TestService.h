#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// An HTTP service on a free loopback port, answering from threads of its own
// while the test steps frames. It answers every method on these paths:
//
//   /reply/CODE/BODY[/status]  status CODE with the body named BODY:
//                              json          {"answer":"yes","count":3}
//                              html          an HTML page
//                              message       {"message":"Answer CODE from the test service"}
//                              empty-message {"message":""}
//                              empty-object  {}
//                              none          no body at all
//   /echo                      200 with the request's own body
//   /hang                      no answer until the service stops
//
// Every other path answers as Answer last set it for that path, or 404
// without a body. Every request is recorded, in the order they arrived.
class TestService {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;  // empty when the request had none
    };

    // Listening once constructed; throws when no port can be had.
    TestService();
    // Ends hanging answers, then stops.
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    // "http://127.0.0.1:PORT", without a trailing slash.
    const std::string& url() const { return m_url; }
    std::vector<Received> requests() const;
    // The requests that came for `path`, in order.
    std::vector<Received> requestsTo(const std::string& path) const;

    // Answers every later request for `path` (any method) with `status` and
    // the JSON text `body`, until it is set again.
    void Answer(const std::string& path, int status, std::string body);

    // The address of a loopback port nothing listens on.
    static std::string ClosedPortUrl();
    static std::string MessageFor(int status);

private:
    struct Server;

    std::unique_ptr<Server> m_server;
    std::string m_url;
};

}  // namespace testsupport
