#include "server/SocialService.h"

#include <chrono>

#include "server/GroupCommit.h"
#include "server/ServiceLog.h"

namespace social {

namespace {

std::unique_ptr<Store> OpenStore(const ServiceConfig& config) {
    ServiceLog::Info(config.databaseUrl.empty() ? "Opening the SQLite database in " + config.dataDir.string()
                                                : std::string("Connecting to the PostgreSQL database"));
    const GroupCommitLimits limits{config.commitMostChanges,
                                   std::chrono::microseconds(config.commitGatherMicros)};
    return Store::Open(config.dataDir, config.databaseUrl, config.databaseConnections, limits);
}

}  // namespace

SocialService::SocialService(const ServiceConfig& config)
    : m_store(OpenStore(config)),
      m_directory(*m_store),
      m_leaderboards(*m_store),
      m_api(m_directory, m_leaderboards, *m_store, {config.ghostMaxFrames, config.ghostMaxSpeed}),
      m_server(config, m_api) {
    const auto start = std::chrono::steady_clock::now();
    const size_t players = m_directory.Load();
    const size_t scores = m_leaderboards.Load();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ServiceLog::Info("Loaded " + std::to_string(players) + " players and " + std::to_string(scores) +
                     " best times on " + std::to_string(m_leaderboards.LevelCount()) + " levels in " +
                     std::to_string(seconds) + " s");
    m_port = m_server.Bind();
    ServiceLog::Info(std::string("Listening on ") + (config.tlsCert.empty() ? "http://" : "https://") +
                     config.listen + ":" + std::to_string(m_port));
}

void SocialService::Run() {
    m_server.Run();
    ServiceLog::Info("Stopped serving");
}

void SocialService::Stop() {
    m_server.Stop();
}

}  // namespace social
