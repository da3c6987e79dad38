#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "server/Directory.h"
#include "server/Leaderboards.h"
#include "server/PostgresStore.h"
#include "server/RedisBoards.h"
#include "server/RedisPool.h"
#include "server/ServiceConfig.h"
#include "server/ServiceMetrics.h"
#include "server/SharedDirectory.h"
#include "server/SocialApi.h"
#include "server/SocialServer.h"
#include "server/Store.h"

namespace social {

// The whole service: the store, the players and boards, the actions and the
// HTTP server, made in that order and taken down in the reverse one, so the
// database closes only after the last answer.
//
// On its own (no redis-url) it keeps the players and boards in memory,
// rebuilt from the database at start, and only it may use that database.
// It answers as soon as it runs: while the players and boards are read
// (seconds, with a million players), a thread of its own loads them and
// every request but the operator's is answered 503, as a load balancer
// expects of an instance that is not ready yet.
//
// Scaled out (redis-url beside a PostgreSQL database-url) it keeps nothing:
// players, follows, scores and ghosts are in PostgreSQL, the boards and rate
// limits in Redis, so any number of instances serve the same players. Its
// start only checks that every board holds what PostgreSQL holds, and
// rebuilds those that do not before it is ready.
class SocialService {
public:
    // Opens the database (and Redis) and takes the port. Throws StoreError
    // when they cannot be used, std::runtime_error when the port cannot.
    explicit SocialService(const ServiceConfig& config);

    // The configured store, its schema brought up to date, its commits told
    // to `metrics` when given.
    static std::unique_ptr<Store> OpenStore(const ServiceConfig& config, ServiceMetrics* metrics);
    // The same over PostgreSQL, whose reads `database` is set to.
    static std::unique_ptr<Store> OpenSharedStore(const ServiceConfig& config, ServiceMetrics* metrics,
                                                  PostgresStore*& database);

    int Port() const { return m_port; }
    // Loads the memory and serves until Stop; false when loading failed
    // (logged), which stops the serving.
    bool Run();
    // From any thread: stop accepting, finish the requests in flight.
    void Stop();
    // Blocks until the memory is loaded; false when loading failed.
    bool WaitUntilReady();

private:
    // The parts of one mode; the other's are null.
    struct Parts {
        std::unique_ptr<RedisPool> redis;
        PostgresStore* database = nullptr;  // inside the store
        std::unique_ptr<Store> store;
        std::unique_ptr<Directory> directory;
        std::unique_ptr<Leaderboards> leaderboards;
        std::unique_ptr<SharedDirectory> sharedDirectory;
        std::unique_ptr<RedisBoards> redisBoards;

        Players& players() const;
        Boards& boards() const;
    };
    static Parts MakeParts(const ServiceConfig& config, ServiceMetrics& metrics);

    void Load();
    // What loading found, for the log.
    std::string LoadInMemory();
    std::string CheckBoards();
    void Settle(bool loaded);

    ServiceMetrics m_metrics;
    Parts m_parts;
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
