/*
 * Puts the service together and runs it in one of two modes, chosen by whether a Redis URL is
 * configured. Construction opens the store, builds the players and boards over it, then the
 * actions and the HTTP server, and takes the port. Run serves on the calling thread while a second
 * thread runs Load, which fills the memory or checks the Redis boards and then lets the game's
 * requests in. The outcome goes through Settle, which wakes whoever blocks in WaitUntilReady; a
 * failed load also stops the server, so Run returns.
 */
#include "server/SocialService.h"

#include <chrono>
#include <thread>

#include "server/GroupCommit.h"
#include "server/ServiceLog.h"

namespace social {

namespace {

// Without a database URL the store is SQLite, which lets one connection write at a time, so the
// configured number of writers counts only for PostgreSQL.
GroupCommitLimits LimitsOf(const ServiceConfig& config) {
    return {config.commitMostChanges, std::chrono::microseconds(config.commitGatherMicros),
            config.databaseUrl.empty() ? 1 : config.commitWriters};
}

// The returned observer keeps the pointer, so the metrics must outlive the store. Null gives an
// empty observer.
GroupCommit::Observer CommitsTo(ServiceMetrics* metrics) {
    if (metrics == nullptr) {
        return {};
    }
    return [metrics](size_t changes) {
        metrics->CountCommit(changes);
    };
}

}  // namespace

std::unique_ptr<Store> SocialService::OpenStore(const ServiceConfig& config, ServiceMetrics* metrics) {
    ServiceLog::Info(config.databaseUrl.empty() ? "Opening the SQLite database in " + config.dataDir.string()
                                                : std::string("Connecting to the PostgreSQL database"));
    return Store::Open(config.dataDir, config.databaseUrl, config.databaseConnections, LimitsOf(config),
                       CommitsTo(metrics));
}

std::unique_ptr<Store> SocialService::OpenSharedStore(const ServiceConfig& config, ServiceMetrics* metrics,
                                                      PostgresStore*& database) {
    ServiceLog::Info("Connecting to the PostgreSQL database shared by every instance");
    auto postgres = std::make_unique<PostgresStore>(config.databaseUrl, config.databaseConnections);
    // Taken before the move: the object stays at its address when its ownership passes on, so the
    // pointer holds as long as the returned store does.
    database = postgres.get();
    return std::make_unique<GroupCommit>(std::move(postgres), LimitsOf(config), CommitsTo(metrics));
}

SocialService::Parts SocialService::MakeParts(const ServiceConfig& config, ServiceMetrics& metrics) {
    Parts parts;
    if (config.redisUrl.empty()) {
        parts.store = OpenStore(config, &metrics);
        parts.directory = std::make_unique<Directory>(*parts.store);
        parts.leaderboards = std::make_unique<Leaderboards>(*parts.store);
        return parts;
    }
    ServiceLog::Info("Scaled out: the boards and rate limits are shared in Redis at " + config.redisUrl);
    // The pool and the store come first because the directory and boards are built over them.
    // `database` is filled in by OpenSharedStore, so it may be dereferenced only after that call.
    parts.redis = std::make_unique<RedisPool>(config.redisUrl, config.redisConnections);
    parts.store = OpenSharedStore(config, &metrics, parts.database);
    parts.sharedDirectory = std::make_unique<SharedDirectory>(*parts.database, *parts.store, *parts.redis);
    parts.redisBoards = std::make_unique<RedisBoards>(*parts.redis, *parts.database, *parts.store);
    return parts;
}

Players& SocialService::Parts::players() const {
    // The two directories are different types, so one branch is cast to the common base to give
    // the conditional a single type. Exactly one of them is set.
    return directory ? static_cast<Players&>(*directory) : *sharedDirectory;
}

Boards& SocialService::Parts::boards() const {
    return leaderboards ? static_cast<Boards&>(*leaderboards) : *redisBoards;
}

// The members build on one another in declaration order: the metrics precede the parts, whose
// commit observer points at them. The Redis pool is null on a single instance, which makes the
// server count its rate limits in this process.
SocialService::SocialService(const ServiceConfig& config)
    : m_metrics(SocialServer::Paths()),
      m_parts(MakeParts(config, m_metrics)),
      m_api(m_parts.players(), m_parts.boards(), *m_parts.store,
            {config.ghostMaxFrames, config.ghostMaxSpeed}),
      m_server(config, m_api, m_metrics, m_parts.redis.get()),
      m_address(std::string(config.tlsCert.empty() ? "http://" : "https://") + config.listen) {
    m_port = m_server.Bind();
    ServiceLog::Info("Answering on port " + std::to_string(m_port) +
                     ", with 503 until the players and boards are loaded");
}

bool SocialService::Run() {
    std::thread loader([this] { Load(); });
    m_server.Run();
    // Joined even after an early Stop, so Run returns only once loading has ended. The join also
    // makes m_loaded readable here without the mutex.
    loader.join();
    ServiceLog::Info("Stopped serving");
    return m_loaded;
}

bool SocialService::WaitUntilReady() {
    std::unique_lock lock(m_loadMutex);
    // The condition also covers a load that settled before this call. Loading starts in Run, so
    // another thread has to be running that.
    m_loadSettled.wait(lock, [this] { return m_settled; });
    return m_loaded;
}

// "Listening on" is written once the service is ready, as scripts that start
// it wait for that line before they send anything.
void SocialService::Load() {
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::string found = m_parts.redisBoards ? CheckBoards() : LoadInMemory();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ServiceLog::Info(found + " in " + std::to_string(seconds) + " s");
        // Ready comes before the log line and before Settle, so neither a script that saw the line
        // nor a caller of WaitUntilReady gets the 503 of a starting service.
        m_server.SetReady();
        ServiceLog::Info("Listening on " + m_address + ":" + std::to_string(m_port));
        Settle(true);
    } catch (const std::exception& error) {
        ServiceLog::Error(std::string("Cannot start: ") + error.what());
        // An exception must not leave this thread, as it would end the process. Stop then releases
        // Run, which returns the false stored here.
        Settle(false);
        m_server.Stop();
    }
}

std::string SocialService::LoadInMemory() {
    const size_t players = m_parts.directory->Load();
    const size_t scores = m_parts.leaderboards->Load();
    return "Loaded " + std::to_string(players) + " players and " + std::to_string(scores) +
           " best times on " + std::to_string(m_parts.leaderboards->LevelCount()) + " levels";
}

std::string SocialService::CheckBoards() {
    const std::vector<int> behind = m_parts.redisBoards->LevelsBehind();
    if (behind.empty()) {
        return "Checked that every board in Redis holds what PostgreSQL holds";
    }
    ServiceLog::Info(std::to_string(behind.size()) +
                     " boards in Redis are empty or behind PostgreSQL; rebuilding them");
    return "Merged " + std::to_string(m_parts.redisBoards->Rebuild()) + " best times into the boards";
}

void SocialService::Settle(bool loaded) {
    {
        std::lock_guard lock(m_loadMutex);
        // Kept apart from m_loaded, as false there could mean either still loading or failed.
        m_settled = true;
        m_loaded = loaded;
    }
    m_loadSettled.notify_all();
}

void SocialService::Stop() {
    m_server.Stop();
}

}  // namespace social
