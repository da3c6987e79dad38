#include "server/SocialServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "server/RateLimiter.h"
#include "server/RedisRateLimiter.h"
#include "server/RequestError.h"
#include "server/ServiceLog.h"
#include "server/Store.h"

namespace social {

namespace {

constexpr std::array<const char*, 4> kStatusPaths = {"/user/status", "/leaderboard/status", "/friends/status",
                                                     "/ghost/status"};
constexpr const char* kJson = "application/json";
constexpr const char* kReadyPath = "/ready";
constexpr const char* kMetricsPath = "/metrics";

using Clock = std::chrono::steady_clock;
// When the request this thread handles was routed, and its id; none between
// requests.
thread_local std::optional<Clock::time_point> t_requestStart;
thread_local std::string t_requestId;
// Requests one kept-alive connection may carry before it is closed.
constexpr size_t kRequestsPerConnection = 1000;
// Longest path and method written to the log.
constexpr size_t kLoggedPathLength = 200;
constexpr size_t kLoggedMethodLength = 10;

std::string MessageJson(const std::string& message) {
    engine::Json body = engine::Json::Object();
    body.Set("message", message);
    return body.Dump();
}

void AnswerMessage(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(MessageJson(message), kJson);
}

// httplib closes a connection when a content provider gives up, so this one
// writes the whole answer and then gives up.
void AnswerAndClose(httplib::Response& response, const RequestError& refusal) {
    std::string text = MessageJson(refusal.what());
    response.status = refusal.Status();
    response.set_header("Connection", "close");
    const size_t length = text.size();
    response.set_content_provider(length, kJson,
                                  [text = std::move(text)](size_t offset, size_t, httplib::DataSink& sink) {
                                      sink.write(text.data() + offset, text.size() - offset);
                                      return false;
                                  });
}

bool Closes(const httplib::Response& response) {
    return response.get_header_value("Connection") == "close";
}

// httplib sends the interim "100 Continue", and asks its handler first,
// exactly when a request says this.
bool AwaitsContinue(const httplib::Request& request) {
    return request.get_header_value("Expect") == "100-continue";
}

// The path as the log shows it: a path is the client's text and may hold a
// line break that would forge a log line, or be very long.
std::string Printable(const std::string& path) {
    std::string shown = path.substr(0, kLoggedPathLength);
    for (char& c : shown) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return shown;
}

// httplib logs a request whose first line it could not read too, and its
// "method" is then whatever came first on the line: the tail of an unread
// body, say, uuid and all. Every method is a short word of capitals.
std::string ShownMethod(const std::string& method) {
    const bool word = !method.empty() && method.size() <= kLoggedMethodLength &&
                      std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return word ? method : "?";
}

// Eight hex digits from the kernel's random source: tells this process's
// request ids from another instance's.
std::string RandomTag() {
    std::random_device random;
    char text[12];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(random()));
    return text;
}

bool IsOperatorPath(const std::string& path) {
    return path == kReadyPath || path == kMetricsPath;
}

std::unique_ptr<httplib::Server> MakeHttp(const ServiceConfig& config) {
    if (config.tlsCert.empty()) {
        return std::make_unique<httplib::Server>();
    }
    auto https = std::make_unique<httplib::SSLServer>(config.tlsCert.c_str(), config.tlsKey.c_str());
    if (!https->is_valid()) {
        throw std::runtime_error("Cannot load the TLS certificate " + config.tlsCert.string() +
                                 " with the key " + config.tlsKey.string());
    }
    return https;
}

std::unique_ptr<RequestLimiter> MakeLimiter(RedisPool* shared, const char* name, double perSecond,
                                            double burst) {
    if (shared != nullptr) {
        return std::make_unique<RedisRateLimiter>(*shared, name, perSecond, burst);
    }
    return std::make_unique<RateLimiter>(perSecond, burst);
}

}  // namespace

SocialServer::SocialServer(const ServiceConfig& config, SocialApi& api, ServiceMetrics& metrics,
                           RedisPool* sharedLimits)
    : m_config(config),
      m_api(api),
      m_metrics(metrics),
      m_idTag(RandomTag()),
      m_bodyJsonLimits(config.JsonLimits()),
      m_gate(config.maxBodyBytes),
      m_http(MakeHttp(config)),
      m_perAddress(MakeLimiter(sharedLimits, "address", config.addressRate, config.addressBurst)),
      m_perUuid(MakeLimiter(sharedLimits, "uuid", config.uuidRate, config.uuidBurst)) {
    const size_t threads = static_cast<size_t>(config.threads);
    m_http->new_task_queue = [threads] {
        return new httplib::ThreadPool(threads);
    };
    m_http->set_payload_max_length(config.maxBodyBytes);
    m_http->set_keep_alive_max_count(kRequestsPerConnection);
    // An answer goes out as headers and body in two writes; without this the
    // body waits for the client's delayed acknowledgement of the headers.
    m_http->set_tcp_nodelay(true);
    m_http->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        m_listenSocket = socket;
    });
    AddHandlers();
    AddRoutes();
}

SocialServer::~SocialServer() = default;

std::vector<std::string> SocialServer::Paths() {
    std::vector<std::string> paths(kStatusPaths.begin(), kStatusPaths.end());
    for (const auto& [path, action] : SocialApi::Actions()) {
        paths.push_back(path);
    }
    paths.insert(paths.end(), {kReadyPath, kMetricsPath});
    return paths;
}

int SocialServer::Bind() {
    const int port = m_config.port == 0
                         ? m_http->bind_to_any_port(m_config.listen)
                         : (m_http->bind_to_port(m_config.listen, m_config.port) ? m_config.port : -1);
    if (port < 0) {
        throw std::runtime_error("Cannot listen on " + m_config.listen + " port " +
                                 std::to_string(m_config.port) +
                                 ": the port is taken or the address is not one of this machine's");
    }
    // httplib queues only 5 connections that are not accepted yet; the game
    // opens a connection per request, so a busy moment would see refused
    // connections and one-second retries. Listening again widens the queue.
    ::listen(m_listenSocket, SOMAXCONN);
    return port;
}

void SocialServer::Run() {
    m_runCalled = true;
    if (!m_stopRequested) {
        m_http->listen_after_bind();
    }
    m_runFinished = true;
}

// httplib ignores a stop before it is listening, so a stop that comes while
// Run is starting waits until it is.
void SocialServer::Stop() {
    m_stopRequested = true;
    while (m_runCalled && !m_runFinished && !m_http->is_running()) {
        std::this_thread::yield();
    }
    m_http->stop();
}

void SocialServer::AddHandlers() {
    // A request that waits for "100 Continue" is admitted before it is sent,
    // any other before routing; both before a byte of its body is read.
    m_http->set_expect_100_continue_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            BeginRequest(response);
            return Admit(request, response) ? 100 : response.status;
        });
    m_http->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        BeginRequest(response);
        return AwaitsContinue(request) || Admit(request, response)
                   ? httplib::Server::HandlerResponse::Unhandled
                   : httplib::Server::HandlerResponse::Handled;
    });
    m_http->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        FillEmptyError(request, response);
    });
    // httplib adds its keep-alive header to every answer; not to one that closes.
    m_http->set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        if (Closes(response)) {
            response.headers.erase("Keep-Alive");
        }
    });
    // A failure may come with the body half read.
    m_http->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
            ServiceLog::Error("Unexpected failure on " + Printable(request.path));
            AnswerAndClose(response, RequestError(500, "The service failed; try again later"));
        });
    m_http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        FinishRequest(request, response);
    });
}

void SocialServer::AddRoutes() {
    for (const char* path : kStatusPaths) {
        m_http->Get(path, [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"status\":\"ok\"}", kJson);
        });
    }
    m_http->Get(kMetricsPath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(m_metrics.Text(m_ready), "text/plain; version=0.0.4");
    });
    m_http->Get(kReadyPath, [this](const httplib::Request&, httplib::Response& response) {
        if (m_ready) {
            response.set_content("{\"status\":\"ready\"}", kJson);
        } else {
            AnswerMessage(response, 503, "The service is loading the players and boards");
        }
    });
    // Every POST, known path or not, so that no body is read but by the gate.
    m_http->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& reader) { Serve(request, response, reader); });
}

void SocialServer::Serve(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) {
    std::string text;
    try {
        text = m_gate.Read(reader);
    } catch (const RequestError& refusal) {
        AnswerAndClose(response, refusal);
        return;
    }
    const auto& actions = SocialApi::Actions();
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&request](const auto& entry) { return entry.first == request.path; });
    if (action == actions.end()) {
        response.status = 404;
        return;
    }
    Act(request, text, response, action->second);
}

void SocialServer::Act(const httplib::Request& request, const std::string& text, httplib::Response& response,
                       SocialApi::Action action) {
    try {
        const RequestBody body = RequestBody::Parse(text, m_bodyJsonLimits);
        if (std::optional<std::string> uuid = body.OptionalText("uuid"); uuid && !m_perUuid->Allow(*uuid)) {
            m_metrics.CountRateLimited(ServiceMetrics::Limit::Player);
            AnswerMessage(response, 429, "Too many requests from this player; wait a moment");
            return;
        }
        response.set_content((m_api.*action)(body), kJson);
    } catch (const RequestError& error) {
        AnswerMessage(response, error.Status(), error.what());
    } catch (const RedisError& error) {
        m_metrics.CountRedisError();
        ServiceLog::Error("Redis failure on " + request.path + ": " + error.what());
        AnswerMessage(response, 500, "The service's boards failed; try again later");
    } catch (const StoreError& error) {
        m_metrics.CountDatabaseError();
        ServiceLog::Error("Database failure on " + request.path + ": " + error.what());
        AnswerMessage(response, 500, "The service's database failed; try again later");
    } catch (const std::exception& error) {
        ServiceLog::Error("Failure on " + request.path + ": " + error.what());
        AnswerMessage(response, 500, "The service failed; try again later");
    }
}

bool SocialServer::Admit(const httplib::Request& request, httplib::Response& response) {
    if (!m_ready && !IsOperatorPath(request.path)) {
        response.set_header("Retry-After", "1");
        AnswerAndClose(response, RequestError(503, "The service is starting; try again in a moment"));
        return false;
    }
    if (!m_perAddress->Allow(request.remote_addr)) {
        m_metrics.CountRateLimited(ServiceMetrics::Limit::Address);
        AnswerAndClose(response, RequestError(429, "Too many requests from this address; wait a moment"));
        return false;
    }
    if (std::optional<RequestError> refusal = m_gate.Refusal(request)) {
        AnswerAndClose(response, *refusal);
        return false;
    }
    return true;
}

// Errors that httplib answers itself (no such path, a request it cannot
// read) get a message like every other error, as the game reads "message" of
// any error. After a request httplib could not read, nothing that follows on
// its connection can be trusted to be a request either.
void SocialServer::FillEmptyError(const httplib::Request& request, httplib::Response& response) const {
    if (!response.body.empty() || Closes(response)) {
        return;
    }
    if (response.status == 404) {
        AnswerMessage(response, 404, "No such endpoint: " + request.method + " " + request.path);
        return;
    }
    AnswerAndClose(response, RequestError(response.status, "The request could not be read"));
}

// Only the first call for a request counts: one that awaits "100 Continue"
// passes here twice.
void SocialServer::BeginRequest(httplib::Response& response) {
    if (!t_requestStart) {
        t_requestStart = Clock::now();
        t_requestId = m_idTag + "-" + std::to_string(++m_requests);
        ServiceLog::SetThreadRequestId(t_requestId);
    }
    response.set_header("X-Request-Id", t_requestId);
}

// The answer's size is its Content-Length, which httplib sets for a body and
// for a provided answer alike. A request httplib could not read was never
// routed, so it has no time and no id of its own.
void SocialServer::FinishRequest(const httplib::Request& request, const httplib::Response& response) const {
    const double seconds =
        t_requestStart ? std::chrono::duration<double>(Clock::now() - *t_requestStart).count() : 0.0;
    const std::string path = Printable(request.path);
    m_metrics.CountRequest(path, response.status, seconds);
    ServiceLog::Request({request.remote_addr, ShownMethod(request.method), path, response.status,
                         response.get_header_value("Content-Length"), seconds});
    t_requestStart.reset();
    ServiceLog::SetThreadRequestId({});
}

}  // namespace social
