#include "server/SocialService.h"

#include <chrono>
#include <thread>

#include "server/GroupCommit.h"
#include "server/ServiceLog.h"

namespace social {

std::unique_ptr<Store> SocialService::OpenStore(const ServiceConfig& config, ServiceMetrics* metrics) {
    ServiceLog::Info(config.databaseUrl.empty() ? "Opening the SQLite database in " + config.dataDir.string()
                                                : std::string("Connecting to the PostgreSQL database"));
    const GroupCommitLimits limits{config.commitMostChanges,
                                   std::chrono::microseconds(config.commitGatherMicros),
                                   config.databaseUrl.empty() ? 1 : config.commitWriters};
    std::function<void(size_t)> committed;
    if (metrics != nullptr) {
        committed = [metrics](size_t changes) {
            metrics->CountCommit(changes);
        };
    }
    return Store::Open(config.dataDir, config.databaseUrl, config.databaseConnections, limits,
                       std::move(committed));
}

SocialService::SocialService(const ServiceConfig& config)
    : m_metrics(SocialServer::Paths()),
      m_store(OpenStore(config, &m_metrics)),
      m_directory(*m_store),
      m_leaderboards(*m_store),
      m_api(m_directory, m_leaderboards, *m_store, {config.ghostMaxFrames, config.ghostMaxSpeed}),
      m_server(config, m_api, m_metrics),
      m_address(std::string(config.tlsCert.empty() ? "http://" : "https://") + config.listen) {
    m_port = m_server.Bind();
    ServiceLog::Info("Answering on port " + std::to_string(m_port) +
                     ", with 503 until the players and boards are loaded");
}

bool SocialService::Run() {
    std::thread loader([this] { Load(); });
    m_server.Run();
    loader.join();
    ServiceLog::Info("Stopped serving");
    return m_loaded;
}

bool SocialService::WaitUntilReady() {
    std::unique_lock lock(m_loadMutex);
    m_loadSettled.wait(lock, [this] { return m_settled; });
    return m_loaded;
}

// "Listening on" is written once the service is ready, as scripts that start
// it wait for that line before they send anything.
void SocialService::Load() {
    try {
        const auto start = std::chrono::steady_clock::now();
        const size_t players = m_directory.Load();
        const size_t scores = m_leaderboards.Load();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ServiceLog::Info("Loaded " + std::to_string(players) + " players and " + std::to_string(scores) +
                         " best times on " + std::to_string(m_leaderboards.LevelCount()) + " levels in " +
                         std::to_string(seconds) + " s");
        m_server.SetReady();
        ServiceLog::Info("Listening on " + m_address + ":" + std::to_string(m_port));
        Settle(true);
    } catch (const std::exception& error) {
        ServiceLog::Error(std::string("Cannot start: ") + error.what());
        Settle(false);
        m_server.Stop();
    }
}

void SocialService::Settle(bool loaded) {
    {
        std::lock_guard lock(m_loadMutex);
        m_settled = true;
        m_loaded = loaded;
    }
    m_loadSettled.notify_all();
}

void SocialService::Stop() {
    m_server.Stop();
}

}  // namespace social
