#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "server/LevelId.h"
#include "tests/server/HttpPost.h"
#include "tests/server/ScaleOutCluster.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"

namespace servertest {
namespace {

constexpr int kInstances = 3;

struct Player {
    std::string uuid;
    std::string username;
};

class ScaleOut : public testing::Test {
protected:
    void SetUp() override {
        if (!TestPostgres::Get().Available()) {
            GTEST_SKIP() << TestPostgres::Get().Problem();
        }
        try {
            m_cluster = std::make_unique<ScaleOutCluster>(kInstances);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "Scaled-out cases skipped: " << error.what();
        }
    }

    ScaleOutCluster& Cluster() { return *m_cluster; }

    engine::Json Post(int port, const std::string& path, const engine::Json& body) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        return PostJson(client, path, body);
    }

    Player NewPlayer(int port, const std::string& nick) {
        const engine::Json made = Post(port, "/user/new", Body({{"nick", nick}}));
        return {made["uuid"].AsString(), made["nick"].AsString() + "#" + made["discriminator"].AsString()};
    }

    engine::Json Board(int port, const Player& player, const std::string& path, int level, int amount) {
        return Post(port, path,
                    Body({{"uuid", player.uuid},
                          {"level", social::LevelId::Name(level)},
                          {"order", "ASC"},
                          {"amount", amount}}));
    }

    // Every instance's answer to the same request, the front's first.
    std::vector<std::string> EveryAnswer(const std::string& path, const engine::Json& body) {
        std::vector<std::string> answers = {Post(Cluster().FrontPort(), path, body).Dump()};
        for (size_t i = 0; i < Cluster().Instances(); ++i) {
            answers.push_back(Post(Cluster().InstancePort(i), path, body).Dump());
        }
        return answers;
    }

    void ExpectEveryInstanceAnswers(const std::string& path, const engine::Json& body) {
        const std::vector<std::string> answers = EveryAnswer(path, body);
        EXPECT_NE(answers.front(), "null") << path;
        for (size_t i = 1; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i], answers.front()) << path << " of instance " << i - 1;
        }
    }

    // Each player's rank on `level` as PostgreSQL's scores make it: lower
    // times first, among equal times the lower ordinal.
    std::map<int64_t, int64_t> RanksInPostgres(int level) {
        pqxx::connection connection(Cluster().DatabaseUrl());
        pqxx::nontransaction read(connection);
        std::map<int64_t, int64_t> ranks;
        for (const pqxx::row& row : read.exec_params(
                 "SELECT user_id, rank() OVER (ORDER BY score, ordinal) FROM scores WHERE level = $1",
                 level)) {
            ranks[row[0].as<int64_t>()] = row[1].as<int64_t>();
        }
        return ranks;
    }

private:
    std::unique_ptr<ScaleOutCluster> m_cluster;
};

// Two installs of the game play through HAProxy; asked directly, every
// instance gives the same boards, friends and ghosts.
TEST_F(ScaleOut, BoardsFriendsAndGhostsAgreeWhicheverInstanceAnswers) {
    const int front = Cluster().FrontPort();
    const Player anna = NewPlayer(front, "Anna");
    const Player ben = NewPlayer(front, "Ben");
    ASSERT_FALSE(anna.uuid.empty());
    ASSERT_FALSE(ben.uuid.empty());
    const engine::Json followed =
        Post(front, "/friends/follow", Body({{"uuid", anna.uuid}, {"requested_username", ben.username}}));
    EXPECT_EQ(followed["nick"].AsString() + "#" + followed["discriminator"].AsString(), ben.username);
    for (const auto& [player, score] : {std::pair(anna, 4100), std::pair(ben, 3900), std::pair(anna, 3800)}) {
        EXPECT_EQ(
            Post(
                front, "/leaderboard/put",
                Body({{"uuid", player.uuid}, {"level", social::LevelId::Name(1)}, {"score", score}}))["score"]
                .AsInt(),
            score);
    }
    const engine::Json kept =
        Post(front, "/ghost/put", Body({{"uuid", anna.uuid}, {"level", "Level_1"}, {"data", GhostOf(38.0)}}));
    EXPECT_TRUE(kept["kept"].AsBool());
    ExpectEveryInstanceAnswers(
        "/leaderboard/global",
        Body({{"uuid", ben.uuid}, {"level", "Level_1"}, {"order", "ASC"}, {"amount", 10}}));
    ExpectEveryInstanceAnswers(
        "/leaderboard/global",
        Body({{"uuid", anna.uuid}, {"level", "Level_1"}, {"order", "DESC"}, {"amount", 1}}));
    ExpectEveryInstanceAnswers(
        "/leaderboard/friends",
        Body({{"uuid", anna.uuid}, {"level", "Level_1"}, {"order", "ASC"}, {"amount", 10}}));
    ExpectEveryInstanceAnswers("/friends/get", Body({{"uuid", anna.uuid}}));
    ExpectEveryInstanceAnswers("/ghost/get",
                               Body({{"uuid", ben.uuid}, {"username", anna.username}, {"level", "Level_1"}}));
    // Anna's second time beat Ben's; her first never counted.
    const engine::Json board = Board(Cluster().InstancePort(1), ben, "/leaderboard/global", 1, 10);
    EXPECT_EQ(board["rank"].AsInt(), 2);
    ASSERT_EQ(board["leaderboard"].size(), 2u);
    EXPECT_EQ(board["leaderboard"][0]["score"].AsInt(), 3800);
    EXPECT_EQ(board["leaderboard"][1]["score"].AsInt(), 3900);
}

// Every instance creates players of one nick on many threads at once; the
// database's constraint keeps every name unique.
TEST_F(ScaleOut, PlayersOfOneNickCreatedAtOnceOnEveryInstanceAllGetDifferentDiscriminators) {
    constexpr int kThreads = 16;
    std::mutex namesMutex;
    std::vector<std::string> names;
    std::vector<std::thread> creators;
    for (size_t instance = 0; instance < Cluster().Instances(); ++instance) {
        for (int i = 0; i < kThreads; ++i) {
            creators.emplace_back([&, port = Cluster().InstancePort(instance)] {
                const Player player = NewPlayer(port, "Twin");
                std::lock_guard lock(namesMutex);
                names.push_back(player.username);
            });
        }
    }
    for (std::thread& creator : creators) {
        creator.join();
    }
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), static_cast<size_t>(kInstances * kThreads));
    EXPECT_FALSE(unique.contains("Twin#")) << "a creation failed";
}

}  // namespace
}  // namespace servertest
