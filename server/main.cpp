#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "server/PostgresStore.h"
#include "server/RedisBoards.h"
#include "server/RedisPool.h"
#include "server/ServiceConfig.h"
#include "server/ServiceLog.h"
#include "server/SocialService.h"

namespace {

constexpr int kBadConfiguration = 2;
constexpr int kCannotStart = 1;

// Blocked in every thread, so that only the waiter below receives them.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

int Serve(const social::ServiceConfig& config) {
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    social::SocialService service(config);
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        social::ServiceLog::Info("Stopping: no new connections; finishing the requests in flight");
        service.Stop();
    });
    const bool loaded = service.Run();
    // Wakes the waiter when serving ended by itself.
    kill(getpid(), SIGTERM);
    waiter.join();
    return loaded ? 0 : kCannotStart;
}

// Opening the store brings its schema up to date, in one transaction, which
// is all that migrating asks; the service does the same at each start.
int Migrate(const social::ServiceConfig& config) {
    social::SocialService::OpenStore(config, nullptr);
    social::ServiceLog::Info("The database's schema is up to date");
    return 0;
}

// Merges what PostgreSQL holds into the boards in Redis; instances may be
// serving meanwhile, as the merge only ever keeps the better of two times.
int RebuildBoards(const social::ServiceConfig& config) {
    if (config.redisUrl.empty()) {
        social::ServiceLog::Error(
            "rebuild-boards needs redis-url and database-url: the boards it rebuilds are in Redis");
        return kBadConfiguration;
    }
    social::RedisPool redis(config.redisUrl, 1);
    social::PostgresStore* database = nullptr;
    const std::unique_ptr<social::Store> store =
        social::SocialService::OpenSharedStore(config, nullptr, database);
    social::RedisBoards boards(redis, *database, *store);
    const size_t merged = boards.Rebuild();
    social::ServiceLog::Info("Merged " + std::to_string(merged) + " best times into the boards; " +
                             std::to_string(boards.LevelsBehind().size()) +
                             " boards still differ from PostgreSQL");
    return 0;
}

using Command = int (*)(const social::ServiceConfig&);

// The command a first word names, and that word taken off `args`; Serve when
// there is none.
Command TakeCommand(std::vector<std::string_view>& args) {
    const std::pair<std::string_view, Command> commands[] = {{"migrate", Migrate},
                                                             {"rebuild-boards", RebuildBoards}};
    for (const auto& [word, command] : commands) {
        if (!args.empty() && args.front() == word) {
            args.erase(args.begin());
            return command;
        }
    }
    return Serve;
}

}  // namespace

// `kayak-social [migrate | rebuild-boards] [--name VALUE]...`: serves, or runs
// a command and ends.
int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const Command command = TakeCommand(args);
    const social::LoadedConfig loaded =
        social::ServiceConfig::Load(args, social::ServiceConfig::ProcessEnvironment());
    if (loaded.help) {
        std::cout << social::ServiceConfig::Usage();
        return 0;
    }
    if (!loaded.config) {
        std::cerr << "kayak-social: " << loaded.error << "\nTry 'kayak-social --help'.\n";
        return kBadConfiguration;
    }
    social::ServiceLog::SetFormat(loaded.config->jsonLog ? social::ServiceLog::Format::Json
                                                         : social::ServiceLog::Format::Text);
    try {
        const int status = command(*loaded.config);
        social::ServiceLog::Info("Database closed; goodbye");
        return status;
    } catch (const std::exception& error) {
        social::ServiceLog::Error(std::string("Cannot start: ") + error.what());
        return kCannotStart;
    }
}
