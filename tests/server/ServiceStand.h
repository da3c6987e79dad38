#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "server/ServiceConfig.h"
#include "server/SocialService.h"
#include "tests/support/TempFolder.h"

namespace servertest {

// SQLite or PostgreSQL in one process, or PostgreSQL and Redis shared by
// instances (scaled out).
enum class StoreKind { Sqlite, Postgres, ScaledOut };

struct HttpAnswer {
    int status = 0;  // 0 when no answer came
    std::string body;
    engine::Json json;  // the body parsed; null when it is not JSON
};

// The service running inside the test process on a free loopback port, with
// a fresh database of the given kind, and a client talking to it over HTTP.
// The service's log lines are caught instead of printed.
class ServiceStand {
public:
    using Tuning = std::function<void(social::ServiceConfig&)>;

    // Throws when the service cannot start; PostgreSQL must be available.
    explicit ServiceStand(StoreKind kind, const Tuning& tune = {});
    ~ServiceStand();

    HttpAnswer Post(const std::string& path, const std::string& body) const;
    HttpAnswer Post(const std::string& path, const engine::Json& body) const {
        return Post(path, body.Dump());
    }
    HttpAnswer Get(const std::string& path) const;

    // Stops the service and starts a new one on the same database.
    void Restart();

    int Port() const { return m_service->Port(); }
    const social::ServiceConfig& Config() const { return m_config; }
    // Every line logged since the stand was made.
    std::vector<std::string> LogLines() const;

private:
    void Start();
    void Shutdown();

    testsupport::TempFolder m_folder;
    social::ServiceConfig m_config;
    std::unique_ptr<social::SocialService> m_service;
    std::thread m_runner;
    std::shared_ptr<std::vector<std::string>> m_log;
    std::shared_ptr<std::mutex> m_logMutex;
};

}  // namespace servertest
