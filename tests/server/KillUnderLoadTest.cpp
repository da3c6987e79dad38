/*
 * Checks that a score the service has acknowledged outlives a SIGKILL. Sixteen writers put scores
 * on their own connections and note each confirmed one in a shared list, and the writer whose
 * answer brings the shared count to 400 kills the process. The others' requests then fail, which
 * ends their loops. After the joins a second process is started with the same arguments, so on the
 * same stored data, and is asked about every noted put.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "tests/server/HttpPost.h"
#include "tests/server/ServiceProcess.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"
#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

constexpr int kConnections = 16;
constexpr int kLevels = 15;
// The writer whose answer makes this many acknowledged puts kills the service.
constexpr int kKillAfter = 400;
// Scores count down from here by one per put, so they stay well above zero for as long as a run
// lasts.
constexpr int kSlowestScore = 900'000;

struct Acknowledged {
    int player;
    int level;
    int score;
};

std::string LevelName(int level) {
    return "Level_" + std::to_string(level);
}

class KillUnderLoad : public testing::TestWithParam<StoreKind> {
protected:
    // A skip returns from here at once, so a machine without Postgres never asks for a database.
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres && !TestPostgres::Get().Available()) {
            GTEST_SKIP() << TestPostgres::Get().Problem();
        }
        // Port 0 lets the system pick a free port, which is why both starts must ask WaitForPort
        // for the number.
        m_args = {"--port", "0", "--uuid-rate", "0", "--address-rate", "0"};
        if (GetParam() == StoreKind::Postgres) {
            m_args.insert(m_args.end(), {"--database-url", TestPostgres::Get().NewDatabase()});
        } else {
            m_args.insert(m_args.end(), {"--data-dir", (m_folder.path() / "data").string()});
        }
    }

    // Each start gets its own log name, but the same m_args and with it the same database or data
    // folder.
    std::unique_ptr<ServiceProcess> Start(const std::string& log) {
        return std::make_unique<ServiceProcess>(m_args, m_folder.path() / log);
    }

private:
    testsupport::TempFolder m_folder;
    std::vector<std::string> m_args;
};

// Each writer puts ever faster times of its own player, so every put is a
// new best and a grouped commit carries many players' puts at once.
TEST_P(KillUnderLoad, EveryPutAcknowledgedBeforeAHardKillUnderLoadIsOnTheBoardAfterARestart) {
    std::unique_ptr<ServiceProcess> service = Start("first.log");
    const int port = service->WaitForPort();
    ASSERT_NE(port, 0) << service->Log();
    std::vector<std::string> uuids;
    httplib::Client setup("127.0.0.1", port);
    for (int i = 0; i < kConnections; ++i) {
        uuids.push_back(PostJson(setup, "/user/new", Body({{"nick", "Writer"}}))["uuid"].AsString());
        ASSERT_FALSE(uuids.back().empty());
    }

    std::atomic<int> acknowledgedCount{0};
    std::mutex acknowledgedMutex;
    std::vector<Acknowledged> acknowledged;
    std::vector<std::thread> writers;
    for (int player = 0; player < kConnections; ++player) {
        writers.emplace_back([&, player] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            for (int put = 0;; ++put) {
                // Put 17, for example, sends 899983 for Level_3, as 1 + 17 % 15 = 3. A level comes
                // round every 15 puts, each time with a score 15 lower.
                const Acknowledged sent{player, 1 + put % kLevels, kSlowestScore - put};
                const engine::Json body =
                    Body({{"uuid", uuids[player]}, {"level", LevelName(sent.level)}, {"score", sent.score}});
                if (PostJson(client, "/leaderboard/put", body)["score"].AsInt() != sent.score) {
                    return;  // no answer: the service is gone
                }
                {
                    std::lock_guard lock(acknowledgedMutex);
                    // Noted before it is counted, so the list already holds 400 puts when the
                    // count gets there.
                    acknowledged.push_back(sent);
                }
                // The atomic increment gives every writer a different number, so exactly one of
                // them sees 400 and sends the signal.
                if (++acknowledgedCount == kKillAfter) {
                    service->Signal(SIGKILL);
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // A death by signal is reported as a shell does it: 128 + 9 = 137.
    EXPECT_EQ(service->WaitForExit(), 128 + SIGKILL);
    ASSERT_GE(acknowledged.size(), static_cast<size_t>(kKillAfter));

    std::unique_ptr<ServiceProcess> again = Start("second.log");
    const int restarted = again->WaitForPort();
    ASSERT_NE(restarted, 0) << again->Log();
    httplib::Client check("127.0.0.1", restarted);
    for (const Acknowledged& put : acknowledged) {
        const engine::Json board = PostJson(check, "/leaderboard/global",
                                            Body({{"uuid", uuids[put.player]},
                                                  {"level", LevelName(put.level)},
                                                  {"order", "ASC"},
                                                  {"amount", 0}}));
        // A later put may have been committed without its answer arriving.
        EXPECT_GT(board["score"].AsInt(), 0) << "player " << put.player << " level " << put.level;
        // The board keeps only the lowest score. With 899999 (put 1) and 899984 (put 16) both
        // acknowledged on Level_2, it must show 899984 or less, which satisfies both entries.
        EXPECT_LE(board["score"].AsInt(), put.score) << "player " << put.player << " level " << put.level;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, KillUnderLoad, kBothStores, StoreName);

}  // namespace
}  // namespace servertest
