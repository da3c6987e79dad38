/*
 * Runs a real HTTP server inside the test process, on a loopback port, for client code to talk to.
 * Every routed request is recorded first and then answered: by a status and body named in the
 * path, by an echo, by hanging, or by what the test set with Answer(). Handlers run on pool
 * threads while the test reads and writes from its own, so one mutex guards the record, the
 * answers and the stop flag. The constructor returns once the server accepts connections, and the
 * destructor releases hanging requests before it joins the server thread.
 */
#include "tests/support/TestService.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough threads for every request a test or benchmark keeps in flight,
// hanging ones included.
constexpr size_t kThreads = 64;
// The library listens with a queue of 5; a burst of connections beyond that
// would wait a second for the client to retry.
constexpr int kPendingConnections = 128;

std::string UrlOfPort(int port) {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(port);
}

// The kind "none" leaves the response without a body, while an unknown kind throws, so a misspelt
// one does not pass for an empty reply.
void SetReplyBody(httplib::Response& response, int status, const std::string& kind) {
    if (kind == "json") {
        response.set_content(R"({"answer":"yes","count":3})", "application/json");
    } else if (kind == "html") {
        response.set_content("<!DOCTYPE html><html><body><h1>Service</h1></body></html>", "text/html");
    } else if (kind == "message") {
        response.set_content(R"({"message":")" + TestService::MessageFor(status) + R"("})",
                             "application/json");
    } else if (kind == "empty-message") {
        response.set_content(R"({"message":""})", "application/json");
    } else if (kind == "empty-object") {
        response.set_content("{}", "application/json");
    } else if (kind != "none") {
        throw std::invalid_argument("TestService has no reply body called '" + kind + "'");
    }
}

}  // namespace

struct TestService::Server {
    httplib::Server http;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    // Written by the server thread and polled by the constructing thread without the mutex, hence
    // atomic.
    std::atomic<bool> listenEnded = false;
    int listeningSocket = -1;
    std::vector<Received> received;
    std::map<std::string, std::pair<int, std::string>> answers;  // path -> status, body

    // Registers one handler for both GET and POST. Recording comes first, so a request to "/hang"
    // already shows in requests() while it is still waiting.
    void Route(const std::string& pattern, const httplib::Server::Handler& handler) {
        auto recorded = [this, handler](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            handler(request, response);
        };
        http.Get(pattern, recorded);
        http.Post(pattern, recorded);
    }

    // The lock ends with this method, before the handler runs; handlers lock the same mutex, which
    // is not recursive.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        received.push_back(
            {request.method, request.path, request.body, request.get_header_value("Content-Type")});
    }

    // Looks the path up exactly, not as a pattern; a path without a set answer gets a bare 404.
    void AnswerAsSet(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        const auto answer = answers.find(request.path);
        if (answer == answers.end()) {
            response.status = 404;
            return;
        }
        response.status = answer->second.first;
        response.set_content(answer->second.second, "application/json");
    }

    void Hang() {
        std::unique_lock lock(mutex);
        // Waiting gives up the mutex, so other requests go on being served. The predicate covers
        // spurious wake-ups and lets a request that arrives after the stop return at once.
        released.wait(lock, [this] { return stopping; });
    }

    // The library's own socket options, and a note of the socket.
    void KeepListeningSocket() {
        // Setting this callback replaces the library's default one, so the default options are
        // applied by hand.
        http.set_socket_options([this](socket_t socket) {
            httplib::default_socket_options(socket);
            listeningSocket = socket;
        });
    }

    int BindAnyPort() {
        const int port = http.bind_to_any_port(kLoopback);
        // Binding has already made the socket listen; this second call only enlarges its queue.
        // The callback stored the socket during the bind, and the short circuit skips the call
        // when the bind failed.
        if (port <= 0 || ::listen(listeningSocket, kPendingConnections) != 0) {
            throw std::runtime_error("TestService could not listen on a loopback port");
        }
        return port;
    }

    void Listen() {
        thread = std::thread([this] {
            http.listen_after_bind();
            // Ends the wait below even when the accept loop returns at once and is_running() is
            // never seen as true.
            listenEnded = true;
        });
        // A stop asked for before the accept loop runs would be lost.
        while (!http.is_running() && !listenEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Stop() {
        {
            // Changing the flag under the mutex keeps a handler from testing it, missing the
            // notification and then sleeping for good.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // Hanging handlers must wake first: the library joins its pool threads before
        // listen_after_bind returns, so one still waiting would block the join below.
        released.notify_all();
        http.stop();
        thread.join();
    }
};

TestService::TestService() : m_server(std::make_unique<Server>()) {
    Server& server = *m_server;
    // The library takes ownership of the pool returned here.
    server.http.new_task_queue = [] {
        return new httplib::ThreadPool(kThreads);
    };
    // Connections left open by a client are let go soon after it stops asking.
    server.http.set_keep_alive_timeout(1);
    server.http.set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this, each answer
    // waits for the client's delayed acknowledgement.
    server.http.set_tcp_nodelay(true);
    // Must come before BindAnyPort, which creates the socket and uses the one noted by the
    // callback.
    server.KeepListeningSocket();
    // For example, "/reply/404/message" gives status 404 with the message "Answer 404 from the
    // test service". A trailing "/status" is accepted and changes nothing. The pattern admits
    // exactly three digits, so std::stoi cannot fail.
    server.Route(R"(/reply/(\d{3})/([a-z-]+)(/status)?)",
                 [](const httplib::Request& request, httplib::Response& response) {
                     response.status = std::stoi(request.matches[1]);
                     SetReplyBody(response, response.status, request.matches[2]);
                 });
    server.Route("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "application/octet-stream");
    });
    server.Route("/hang", [&server](const httplib::Request&, httplib::Response& response) {
        // Blocks until the service is being destroyed; only then is the 503 set.
        server.Hang();
        response.status = 503;
    });
    // The library tries routes in the order they were added, so this catch-all has to be last.
    server.Route(".*", [&server](const httplib::Request& request, httplib::Response& response) {
        server.AnswerAsSet(request, response);
    });
    m_url = UrlOfPort(server.BindAnyPort());
    server.Listen();
}

TestService::~TestService() {
    m_server->Stop();
}

std::vector<TestService::Received> TestService::requests() const {
    std::lock_guard lock(m_server->mutex);
    // Returns a copy made under the lock, so requests that arrive later do not change what the
    // caller holds.
    return m_server->received;
}

std::vector<TestService::Received> TestService::requestsTo(const std::string& path) const {
    std::vector<Received> matching;
    for (Received& request : requests()) {
        if (request.path == path) {
            // Moves out of the temporary copy that requests() returned; the service's own record
            // stays whole.
            matching.push_back(std::move(request));
        }
    }
    return matching;
}

// A later call for the same path replaces the earlier answer. Paths that match "/reply/...",
// "/echo" or "/hang" never get here, as those routes come first.
void TestService::Answer(const std::string& path, int status, std::string body) {
    std::lock_guard lock(m_server->mutex);
    m_server->answers[path] = {status, std::move(body)};
}

// Binding port 0 lets the system choose a free port; closing the socket
// leaves it free, so a connection to it is refused.
std::string TestService::ClosedPortUrl() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t length = sizeof(address);
    const bool bound = probe >= 0 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Closed before the outcome is checked, so the failure path does not leak the socket.
    if (probe >= 0) {
        close(probe);
    }
    if (!bound) {
        throw std::runtime_error("TestService could not find a free loopback port");
    }
    return UrlOfPort(ntohs(address.sin_port));
}

// The text has no quotes or backslashes, so SetReplyBody can put it into JSON unescaped.
std::string TestService::MessageFor(int status) {
    return "Answer " + std::to_string(status) + " from the test service";
}

}  // namespace testsupport
