#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "server/Directory.h"
#include "server/Leaderboards.h"
#include "server/ServiceConfig.h"
#include "server/ServiceMetrics.h"
#include "server/SocialApi.h"
#include "server/SocialServer.h"
#include "server/Store.h"

namespace social {

// The whole service: the store, the memory rebuilt from it, the actions and
// the HTTP server, made in that order and taken down in the reverse one, so
// the database closes only after the last answer.
//
// It answers as soon as it runs: while the players and boards are read from
// the database (seconds, with a million players), a thread of its own loads
// them and every request but the operator's is answered 503, as a load
// balancer expects of an instance that is not ready yet.
class SocialService {
public:
    // Opens the database and takes the port. Throws StoreError when the
    // database cannot be used, std::runtime_error when the port cannot.
    explicit SocialService(const ServiceConfig& config);

    // The configured store, its schema brought up to date, its commits told
    // to `metrics` when given.
    static std::unique_ptr<Store> OpenStore(const ServiceConfig& config, ServiceMetrics* metrics);

    int Port() const { return m_port; }
    // Loads the memory and serves until Stop; false when loading failed
    // (logged), which stops the serving.
    bool Run();
    // From any thread: stop accepting, finish the requests in flight.
    void Stop();
    // Blocks until the memory is loaded; false when loading failed.
    bool WaitUntilReady();

private:
    void Load();
    void Settle(bool loaded);

    ServiceMetrics m_metrics;
    std::unique_ptr<Store> m_store;
    Directory m_directory;
    Leaderboards m_leaderboards;
    SocialApi m_api;
    SocialServer m_server;
    const std::string m_address;  // as the log shows it, "http://host:port"
    int m_port = 0;
    std::mutex m_loadMutex;
    std::condition_variable m_loadSettled;
    bool m_settled = false;
    bool m_loaded = false;
};

}  // namespace social
