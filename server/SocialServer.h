#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/BodyGate.h"
#include "server/RedisPool.h"
#include "server/RequestLimiter.h"
#include "server/ServiceConfig.h"
#include "server/ServiceMetrics.h"
#include "server/SocialApi.h"

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace social {

// The HTTP side of the service (HTTPS when a certificate is configured): the
// game's POST actions and the four GET ".../status" probes, the operator's
// GET "/ready" (200 once ready, else 503) and GET "/metrics", the body's
// framing and size (BodyGate), rate limits per address and per uuid (429),
// answers for every error as {"message": ...}, and one access-log line per
// request with its id, the address, method, path, status, answer size and
// time, never a uuid or a body. The request id ("X-Request-Id" on every
// answer) is this process's random tag and a counter, never a uuid.
//
// Until SetReady, every request but the operator's is answered 503. A
// request is refused by its address or its headers before its body is
// read; such an answer closes the connection, as the unread body would
// otherwise be taken for the next request on it.
class SocialServer {
public:
    // With `sharedLimits` the rate limits are counted in that Redis, shared
    // with every other instance; without, in this process.
    SocialServer(const ServiceConfig& config, SocialApi& api, ServiceMetrics& metrics,
                 RedisPool* sharedLimits = nullptr);

    // Every path the service serves, for the metrics' labels.
    static std::vector<std::string> Paths();
    ~SocialServer();
    SocialServer(const SocialServer&) = delete;
    SocialServer& operator=(const SocialServer&) = delete;

    // Takes the configured address and port; returns the port (the one picked
    // when 0 was configured). Throws std::runtime_error saying why it cannot.
    int Bind();
    // Serves until Stop; returns once the requests in flight are answered.
    void Run();
    // Stops accepting connections and makes Run return; from any thread, at
    // any time, also before Run.
    void Stop();
    // From now on the game's requests are served; from any thread.
    void SetReady() { m_ready = true; }

private:
    void AddHandlers();
    void AddRoutes();
    void Serve(const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& reader);
    void Act(const httplib::Request& request, const std::string& text, httplib::Response& response,
             SocialApi::Action action);
    // False when the request was refused, `response` then being the answer.
    bool Admit(const httplib::Request& request, httplib::Response& response);
    void FillEmptyError(const httplib::Request& request, httplib::Response& response) const;
    // Starts the clock and the id of the request this thread now handles.
    void BeginRequest(httplib::Response& response);
    void FinishRequest(const httplib::Request& request, const httplib::Response& response) const;

    const ServiceConfig m_config;
    SocialApi& m_api;
    ServiceMetrics& m_metrics;
    const std::string m_idTag;
    std::atomic<uint64_t> m_requests{0};
    const engine::Json::Limits m_bodyJsonLimits;
    const BodyGate m_gate;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<RequestLimiter> m_perAddress;
    std::unique_ptr<RequestLimiter> m_perUuid;
    int m_listenSocket = -1;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_runCalled{false};
    std::atomic<bool> m_runFinished{false};
    std::atomic<bool> m_stopRequested{false};
};

}  // namespace social
