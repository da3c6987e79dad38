#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/RateLimiter.h"
#include "server/ServiceConfig.h"
#include "server/SocialApi.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace social {

// The HTTP side of the service (HTTPS when a certificate is configured): the
// game's POST actions and the four GET ".../status" probes, the body size
// limit (413), rate limits per address and per uuid (429), answers for every
// error as {"message": ...}, and one access-log line per request with the
// address, method, path, status and answer size, never a uuid or a body.
class SocialServer {
public:
    SocialServer(const ServiceConfig& config, SocialApi& api);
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

private:
    void AddRoutes();
    void Act(const httplib::Request& request, httplib::Response& response, SocialApi::Action action);
    bool AllowAddress(const httplib::Request& request, httplib::Response& response);
    void FillEmptyError(const httplib::Request& request, httplib::Response& response) const;
    void LogAccess(const httplib::Request& request, const httplib::Response& response) const;

    const ServiceConfig m_config;
    SocialApi& m_api;
    std::unique_ptr<httplib::Server> m_http;
    RateLimiter m_perAddress;
    RateLimiter m_perUuid;
    int m_listenSocket = -1;
    std::atomic<bool> m_runCalled{false};
    std::atomic<bool> m_runFinished{false};
    std::atomic<bool> m_stopRequested{false};
};

}  // namespace social
