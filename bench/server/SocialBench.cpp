// Throughput and latency of the social service's two busiest actions with
// 1,000,000 players holding a best time on each of 15 levels, on loopback with
// 64 connections: "/leaderboard/global" (25 rows and the player's rank) and
// "/leaderboard/put" (each put a new best, so each one is a durable write).
// The service runs as its real executable on SQLite and on PostgreSQL, and
// scaled out (PostgreSQL and Redis) as one and as three instances behind
// HAProxy; beside it, a redis-server holds the same data in sorted sets and
// answers the same questions with ZRANK + ZRANGE 0 24 and ZADD LT, as the
// baseline.
//
//   social_bench [--players=N] [--seconds=S] [--connections=C] [benchmark flags]

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "bench/server/BenchData.h"
#include "bench/server/LoadRun.h"
#include "bench/server/PostgresServer.h"
#include "bench/server/RedisConnection.h"
#include "tests/server/RedisServer.h"
#include "tests/server/ScaleOutCluster.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace socialbench {
namespace {

struct Settings {
    BenchShape shape;
    double seconds = 10.0;
    int connections = 64;
};

Settings g_settings;

enum class Kind { Redis, Sqlite, Postgres, ScaledOut1, ScaledOut3 };
enum class Operation { GlobalWithRank, Put };

constexpr size_t kMostRequests = 5'000'000;
// Coprime with the number of (player, level) pairs, so that stepping by it
// visits every pair once before any repeats.
constexpr int64_t kPairStride = 1'000'003;

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Redis:
            return "Redis";
        case Kind::Sqlite:
            return "SQLite";
        case Kind::Postgres:
            return "PostgreSQL";
        case Kind::ScaledOut1:
            return "ScaledOut1";
        case Kind::ScaledOut3:
            return "ScaledOut3";
    }
    return "";
}

const char* NameOf(Operation operation) {
    return operation == Operation::GlobalWithRank ? "GlobalWithRank" : "Put";
}

struct Pick {
    int64_t player;
    int level;
};

Pick RandomPick(std::mt19937_64& random) {
    return {1 + static_cast<int64_t>(random() % static_cast<uint64_t>(g_settings.shape.players)),
            1 + static_cast<int>(random() % static_cast<uint64_t>(g_settings.shape.levels))};
}

// The k-th put of a run goes to a (player, level) pair no earlier put of the
// run touched, one hundredth faster than its seeded time: always a new best.
Pick PutPick(int64_t k) {
    const int64_t pairs = g_settings.shape.players * g_settings.shape.levels;
    const int64_t index = (k % pairs) * kPairStride % pairs;
    return {1 + index / g_settings.shape.levels, 1 + static_cast<int>(index % g_settings.shape.levels)};
}

std::string LevelName(int level) {
    return "Level_" + std::to_string(level);
}

// What the load is sent to; Connect makes one connection's request loop.
class Target {
public:
    virtual ~Target() = default;
    virtual Requester Connect(Operation operation) = 0;
    // Writes per committed transaction since the target started; 0 where
    // there are no commits to count.
    virtual double WritesPerCommit() { return 0.0; }

protected:
    std::atomic<int64_t> m_nextPut{0};
};

// The service's HTTP interface at `m_port`, however it runs.
class HttpTarget : public Target {
public:
    Requester Connect(Operation operation) override;
    double WritesPerCommit() override;

protected:
    static double MetricValue(const std::string& text, const std::string& name) {
        const size_t at = text.find("\n" + name);
        return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + 1 + name.size());
    }

    // The kernel's "VmRSS: N kB" of process `pid`.
    static std::string ResidentMemory(pid_t pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                return line;
            }
        }
        return "VmRSS unknown";
    }

    static PostgresServer& Postgres() {
        static testsupport::TempFolder folder;
        static PostgresServer server(folder.path());
        if (!server.Problem().empty()) {
            throw std::runtime_error(server.Problem());
        }
        return server;
    }

    static std::string SeededPostgres() {
        return Postgres().CopyOfSeeded([](const std::string& url) { SeedPostgres(url, g_settings.shape); });
    }

    int m_port = 0;
};

class ServiceTarget : public HttpTarget {
public:
    explicit ServiceTarget(Kind kind) {
        std::vector<std::string> args = {
            "--port",      "0", "--threads",      std::to_string(g_settings.connections * 2),
            "--uuid-rate", "0", "--address-rate", "0"};
        if (kind == Kind::Postgres) {
            const std::string url = SeededPostgres();
            args.insert(args.end(), {"--database-url", url, "--database-connections",
                                     std::to_string(g_settings.connections)});
        } else {
            SeedSqlite(m_folder.path() / "data", g_settings.shape);
            args.insert(args.end(), {"--data-dir", (m_folder.path() / "data").string()});
        }
        StartService(kind, args);
    }

private:
    // Times the start from the process's launch to its first answer (503
    // while it loads) and to its readiness.
    void StartService(Kind kind, const std::vector<std::string>& args) {
        const auto launched = std::chrono::steady_clock::now();
        m_service = std::make_unique<servertest::ServiceProcess>(args, m_folder.path() / "service.log");
        const int answering = m_service->WaitForAnsweringPort(std::chrono::seconds(60));
        httplib::Client probe("127.0.0.1", answering);
        while (answering != 0 && !probe.Get("/ready")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto answered = std::chrono::steady_clock::now();
        m_port = m_service->WaitForPort(std::chrono::seconds(600));
        if (m_port == 0) {
            throw std::runtime_error("kayak-social did not start: " + m_service->Log());
        }
        const auto ready = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s start-up: first answer after %.3f s, ready after %.3f s, %s; %s",
                     NameOf(kind), std::chrono::duration<double>(answered - launched).count(),
                     std::chrono::duration<double>(ready - launched).count(),
                     ResidentMemory(m_service->Pid()).c_str(), LoadLine(m_service->Log()).c_str());
    }

    static std::string LoadLine(const std::string& log) {
        const size_t start = log.find("Loaded ");
        return start == std::string::npos ? std::string()
                                          : log.substr(start, log.find('\n', start) - start + 1);
    }

    testsupport::TempFolder m_folder;
    std::unique_ptr<servertest::ServiceProcess> m_service;
};

Requester HttpTarget::Connect(Operation operation) {
    auto client = std::make_shared<httplib::Client>("127.0.0.1", m_port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(30, 0);
    if (operation == Operation::GlobalWithRank) {
        return [client](std::mt19937_64& random) {
            const Pick pick = RandomPick(random);
            const std::string body = "{\"uuid\":\"" + UuidOf(pick.player) + "\",\"level\":\"" +
                                     LevelName(pick.level) + "\",\"order\":\"ASC\",\"amount\":25}";
            const httplib::Result answer = client->Post("/leaderboard/global", body, "application/json");
            return answer && answer->status == 200 && answer->body.find("\"rank\":0") == std::string::npos;
        };
    }
    return [client, this](std::mt19937_64&) {
        const Pick pick = PutPick(m_nextPut++);
        const std::string body =
            "{\"uuid\":\"" + UuidOf(pick.player) + "\",\"level\":\"" + LevelName(pick.level) +
            "\",\"score\":" + std::to_string(SeededScore(pick.player, pick.level) - 1) + "}";
        const httplib::Result answer = client->Post("/leaderboard/put", body, "application/json");
        return answer && answer->status == 200;
    };
}

// From the service's own metrics: the commit histogram's sum and count.
double HttpTarget::WritesPerCommit() {
    httplib::Client client("127.0.0.1", m_port);
    const httplib::Result metrics = client.Get("/metrics");
    if (!metrics) {
        return 0.0;
    }
    const double sum = MetricValue(metrics->body, "kayak_social_commit_changes_sum ");
    const double count = MetricValue(metrics->body, "kayak_social_commit_changes_count ");
    return count > 0.0 ? sum / count : 0.0;
}

// Instances scaled out on PostgreSQL and Redis behind HAProxy. The first
// instance finds Redis empty and builds every board from PostgreSQL; then
// one instance is restarted, as an instance starts normally: with the
// boards in Redis, it only checks them. Redis holds which player each uuid
// belongs to, as it does once the players have come once.
class ScaledOutTarget : public HttpTarget {
public:
    explicit ScaledOutTarget(int instances) {
        const std::string url = SeededPostgres();
        const auto launched = std::chrono::steady_clock::now();
        m_cluster = std::make_unique<servertest::ScaleOutCluster>(
            url, instances,
            std::vector<std::string>{"--uuid-rate", "0", "--address-rate", "0", "--threads",
                                     std::to_string(g_settings.connections * 2), "--database-connections",
                                     std::to_string(g_settings.connections), "--redis-connections",
                                     std::to_string(g_settings.connections)});
        const auto built = std::chrono::steady_clock::now();
        SeedRedisUsers(m_cluster->Redis().Port(), g_settings.shape);
        m_cluster->Kill(0);
        const auto restarted = std::chrono::steady_clock::now();
        m_cluster->Restart(0);
        const auto ready = std::chrono::steady_clock::now();
        m_port = m_cluster->FrontPort();
        std::fprintf(
            stderr,
            "%d scaled-out instances: up with the boards built from PostgreSQL after %.3f s; a restart "
            "ready (boards checked) after %.3f s; instance %s, redis-server %s\n",
            instances, std::chrono::duration<double>(built - launched).count(),
            std::chrono::duration<double>(ready - restarted).count(),
            ResidentMemory(m_cluster->InstancePid(0)).c_str(),
            ResidentMemory(m_cluster->Redis().Pid()).c_str());
    }

private:
    std::unique_ptr<servertest::ScaleOutCluster> m_cluster;
};

class RedisTarget : public Target {
public:
    RedisTarget() : m_redis(m_folder.path()) { SeedRedis(m_redis.Port(), g_settings.shape); }

    Requester Connect(Operation operation) override {
        auto redis = std::make_shared<RedisConnection>(m_redis.Port());
        if (operation == Operation::GlobalWithRank) {
            return [redis](std::mt19937_64& random) {
                const Pick pick = RandomPick(random);
                const std::string key = LevelName(pick.level);
                redis->Queue({"ZRANK", key, UsernameOf(pick.player)});
                redis->Queue({"ZRANGE", key, "0", "24", "WITHSCORES"});
                redis->Flush();
                long long rank = 0;
                long long rows = 0;
                return redis->ReadReply(rank) && redis->ReadReply(rows) && rows == 50;
            };
        }
        return [redis, this](std::mt19937_64&) {
            const Pick pick = PutPick(m_nextPut++);
            redis->Queue({"ZADD", LevelName(pick.level), "LT",
                          std::to_string(SeededScore(pick.player, pick.level) - 1), UsernameOf(pick.player)});
            redis->Flush();
            long long added = 0;
            return redis->ReadReply(added);
        };
    }

private:
    testsupport::TempFolder m_folder;
    servertest::RedisServer m_redis;
};

// One target at a time: each holds the whole data set in memory.
Target& TargetFor(Kind kind) {
    static std::unique_ptr<Target> target;
    static Kind current = Kind::Redis;
    if (!target || current != kind) {
        target.reset();
        current = kind;
        if (kind == Kind::Redis) {
            target = std::make_unique<RedisTarget>();
        } else if (kind == Kind::ScaledOut1 || kind == Kind::ScaledOut3) {
            target = std::make_unique<ScaledOutTarget>(kind == Kind::ScaledOut1 ? 1 : 3);
        } else {
            target = std::make_unique<ServiceTarget>(kind);
        }
    }
    return *target;
}

std::map<std::string, LoadResult>& Results() {
    static std::map<std::string, LoadResult> results;
    return results;
}

void Measure(benchmark::State& state, Kind kind, Operation operation) {
    Target* target = nullptr;
    try {
        target = &TargetFor(kind);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    LoadResult result;
    for (auto _ : state) {
        result = RunLoad(g_settings.connections, g_settings.seconds, kMostRequests,
                         [&] { return target->Connect(operation); });
        state.SetIterationTime(result.seconds);
    }
    state.counters["req_per_s"] = result.PerSecond();
    state.counters["p50_us"] = result.medianMicros;
    state.counters["p99_us"] = result.p99Micros;
    state.counters["failures"] = static_cast<double>(result.failures);
    if (operation == Operation::Put && kind != Kind::Redis) {
        state.counters["writes_per_commit"] = target->WritesPerCommit();
    }
    Results()[std::string(NameOf(kind)) + "/" + NameOf(operation)] = result;
}

void PrintRatios() {
    std::printf("\nThe service beside the redis-server baseline (%lld players, %d levels, %d connections):\n",
                static_cast<long long>(g_settings.shape.players), g_settings.shape.levels,
                g_settings.connections);
    for (Kind kind : {Kind::Sqlite, Kind::Postgres, Kind::ScaledOut1, Kind::ScaledOut3}) {
        for (Operation operation : {Operation::GlobalWithRank, Operation::Put}) {
            const std::string name = std::string(NameOf(kind)) + "/" + NameOf(operation);
            const std::string baseline = std::string("Redis/") + NameOf(operation);
            if (!Results().contains(name) || !Results().contains(baseline)) {
                continue;
            }
            const LoadResult& ours = Results()[name];
            const LoadResult& redis = Results()[baseline];
            std::printf("  %-26s %9.0f req/s (%.2fx redis), p50 %6.0f us (%.2fx), p99 %6.0f us (%.2fx)\n",
                        name.c_str(), ours.PerSecond(), ours.PerSecond() / redis.PerSecond(),
                        ours.medianMicros, ours.medianMicros / redis.medianMicros, ours.p99Micros,
                        ours.p99Micros / redis.p99Micros);
        }
    }
}

// --players=N, --seconds=S, --connections=C; false for anything else.
bool ReadOwnFlag(std::string_view arg) {
    const size_t equals = arg.find('=');
    if (!arg.starts_with("--") || equals == std::string_view::npos) {
        return false;
    }
    const std::string_view name = arg.substr(2, equals - 2);
    const std::string value(arg.substr(equals + 1));
    if (name == "players") {
        g_settings.shape.players = std::stoll(value);
    } else if (name == "seconds") {
        g_settings.seconds = std::stod(value);
    } else if (name == "connections") {
        g_settings.connections = std::stoi(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace socialbench

int main(int argc, char** argv) {
    using namespace socialbench;
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (!ReadOwnFlag(argv[i])) {
            std::fprintf(stderr, "social_bench: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    for (Kind kind : {Kind::Redis, Kind::Sqlite, Kind::Postgres, Kind::ScaledOut1, Kind::ScaledOut3}) {
        for (Operation operation : {Operation::GlobalWithRank, Operation::Put}) {
            const std::string name = std::string(NameOf(kind)) + "/" + NameOf(operation);
            benchmark::RegisterBenchmark(name.c_str(), Measure, kind, operation)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
