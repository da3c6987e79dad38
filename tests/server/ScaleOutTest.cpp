/*
 * Checks that several service instances sharing one PostgreSQL database and one Redis behave as a
 * single service, also when one of them or Redis is killed. The ScaleOut fixture gives each test a
 * new cluster and database, or skips it when a part cannot start. Its helpers send requests
 * through HAProxy or straight to one instance, and compare the boards answered with those computed
 * by SQL from the stored scores. PutLoad supplies the concurrent writers for the fault tests:
 * Round runs them around a fault, and ExpectLoadKept checks the result once they have stopped and
 * each instance is up again.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "server/LevelId.h"
#include "server/Players.h"
#include "tests/server/HttpPost.h"
#include "tests/server/ScaleOutCluster.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"

namespace servertest {
namespace {

constexpr int kInstances = 3;

// A player as the service made it: the uuid goes into its own requests, the username is
// nick#discriminator. A rename does not update the copy held here.
struct Player {
    std::string uuid;
    std::string username;
};

constexpr int kLoadLevels = 3;

// 64 writers putting ever faster times through HAProxy, each of its own
// player, so that every put is a new best, in rounds: a fault strikes once a
// fixed number of the round's puts are acknowledged, and the round ends once
// every writer has had a few more acknowledged, which only the instances the
// fault spared can have answered.
class PutLoad {
public:
    // BoardAnswered asks for 100 rows, so this must stay at 100 or below for whole boards to be
    // compared.
    static constexpr int kWriters = 64;

    // Needs at least kWriters players, since writer n sends as player n. The acknowledged scores
    // start at 0.
    PutLoad(int front, std::vector<Player> players)
        : m_front(front), m_players(std::move(players)), m_lastAcknowledged(kWriters) {}

    // False (with the reason in `problem`) when a writer kept failing.
    bool Round(const std::function<void()>& fault, std::string& problem) {
        std::atomic<int> acknowledged{0};
        std::atomic<bool> struck{false};
        // Each writer touches its own element alone, so these vectors need no lock; the calling
        // thread reads them after the joins.
        std::vector<int> afterFault(kWriters, 0);
        std::vector<int> failures(kWriters, 0);
        std::vector<std::thread> writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([&, writer] {
                httplib::Client client("127.0.0.1", m_front);
                client.set_keep_alive(true);
                client.set_read_timeout(20, 0);
                // Until the fault has struck no put counts towards the five, so the writers keep
                // the load up through the fault. The failure limit ends the round when nothing
                // answers any more.
                while (afterFault[writer] < kPutsAfterFault && failures[writer] < kMostFailures) {
                    // The number moves on even when the put fails, and carries over to the next
                    // round. A failed put may still have been stored, so a lower score next keeps
                    // it a new best: put 10 sends 899990 to level 2, and put 13 sends 899987
                    // there.
                    const int put = m_puts[writer]++;
                    const int score = kSlowestScore - put;
                    const engine::Json body = Body({{"uuid", m_players[writer].uuid},
                                                    {"level", social::LevelId::Name(1 + put % kLoadLevels)},
                                                    {"score", score}});
                    if (PostJson(client, "/leaderboard/put", body)["score"].AsInt() != score) {
                        ++failures[writer];
                        continue;
                    }
                    m_lastAcknowledged[writer][put % kLoadLevels] = score;
                    // Comes before the fault check below, so the put that triggers the fault does
                    // not count as one after it.
                    afterFault[writer] += struck ? 1 : 0;
                    // The atomic increment hands the value 640 to exactly one writer, on average
                    // after ten puts each. That writer runs the fault on its own thread while the
                    // others go on putting.
                    if (++acknowledged == kFaultAfter) {
                        fault();
                        // Set only once the fault has returned, so a killed instance is gone, or
                        // Redis answers again, before puts are counted.
                        struck = true;
                    }
                }
            });
        }
        for (std::thread& writer : writers) {
            writer.join();
        }
        for (int writer = 0; writer < kWriters; ++writer) {
            if (afterFault[writer] < kPutsAfterFault) {
                problem = "writer " + std::to_string(writer) + " failed " + std::to_string(failures[writer]) +
                          " puts in a row";
                return false;
            }
        }
        return true;
    }

    const Player& Asker() const { return m_players.front(); }

    // Each writer's acknowledged puts were its lowest times so far, so its
    // best of a level in PostgreSQL is at most the last one acknowledged.
    void ExpectAcknowledgedIn(const std::map<std::string, std::pair<int, int>>& board, int level) const {
        for (int writer = 0; writer < kWriters; ++writer) {
            const int last = m_lastAcknowledged[writer][level - 1];
            // 0 marks a level on which this writer had no put acknowledged, so there is nothing to
            // demand.
            if (last == 0) {
                continue;
            }
            const auto held = board.find(m_players[writer].username);
            ASSERT_NE(held, board.end()) << "writer " << writer << " level " << level;
            // A lower time than the last acknowledged is fine: if 899990 was acknowledged and the
            // answer to 899987 was lost, the database may hold either.
            EXPECT_LE(held->second.first, last) << "writer " << writer << " level " << level;
        }
    }

private:
    static constexpr int kFaultAfter = 640;
    static constexpr int kPutsAfterFault = 5;
    static constexpr int kMostFailures = 400;
    static constexpr int kSlowestScore = 900'000;

    const int m_front;
    const std::vector<Player> m_players;
    // Indexed by writer and kept between rounds, so the scores go on falling for as long as the
    // object lives.
    std::array<int, kWriters> m_puts{};
    std::vector<std::array<int, kLoadLevels>> m_lastAcknowledged;  // 0: none yet
};

class ScaleOut : public testing::Test {
protected:
    // A skip here returns with m_cluster still null; GoogleTest then leaves out the test body, so
    // Cluster() is not reached.
    void SetUp() override {
        if (!TestPostgres::Get().Available()) {
            GTEST_SKIP() << TestPostgres::Get().Problem();
        }
        try {
            m_cluster = std::make_unique<ScaleOutCluster>(TestPostgres::Get().NewDatabase(), kInstances);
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

    // The answer's score is the player's best after the put, which differs from the score sent
    // when that was slower.
    engine::Json PutScore(int port, const Player& player, int level, int score) {
        return Post(port, "/leaderboard/put",
                    Body({{"uuid", player.uuid}, {"level", social::LevelId::Name(level)}, {"score", score}}));
    }

    // Joins nick and discriminator with '#', the form in which follow requests name a player and
    // boards are compared. An empty uuid is how tests notice a failed creation.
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

    // Whole answers are compared as text, so ranks, names and order must agree too. The check
    // against null keeps answers that all failed alike from passing as agreement.
    void ExpectEveryInstanceAnswers(const std::string& path, const engine::Json& body) {
        const std::vector<std::string> answers = EveryAnswer(path, body);
        EXPECT_NE(answers.front(), "null") << path;
        for (size_t i = 1; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i], answers.front()) << path << " of instance " << i - 1;
        }
    }

    // Every player's time and rank on `level` as PostgreSQL's scores make
    // them: lower times first, among equal times the lower ordinal.
    std::map<std::string, std::pair<int, int>> BoardInPostgres(int level) {
        pqxx::connection connection(Cluster().DatabaseUrl());
        pqxx::nontransaction read(connection);
        std::map<std::string, std::pair<int, int>> board;
        // lpad writes discriminator 7 as 0007, so the keys match the usernames the service
        // answers. Since rank() also orders by ordinal, equal scores with different ordinals get
        // different ranks: 3000, 3000 and 3100 rank 1, 2 and 3.
        for (const pqxx::row& row : read.exec_params(
                 "SELECT nick || '#' || lpad(discriminator::text, 4, '0'), score, "
                 "rank() OVER (ORDER BY score, ordinal) FROM scores JOIN users ON users.id = user_id "
                 "WHERE level = $1",
                 level)) {
            board[row[0].as<std::string>()] = {row[1].as<int>(), row[2].as<int>()};
        }
        return board;
    }

    // The same as `port` answers it to `asker`.
    std::map<std::string, std::pair<int, int>> BoardAnswered(int port, const Player& asker, int level) {
        // The amount has to cover everyone on the level, or players beyond it are missing from the
        // comparison; the tests here put at most 64 on a board.
        const engine::Json answer = Board(port, asker, "/leaderboard/global", level, 100);
        const engine::Json& rows = answer["leaderboard"];
        std::map<std::string, std::pair<int, int>> board;
        for (size_t i = 0; i < rows.size(); ++i) {
            const engine::Json& row = rows[i];
            board[row["nick"].AsString() + "#" + row["discriminator"].AsString()] = {row["score"].AsInt(),
                                                                                     row["rank"].AsInt()};
        }
        return board;
    }

    std::vector<Player> NewPlayers(int count, const std::string& nick) {
        std::vector<Player> players;
        for (int i = 0; i < count; ++i) {
            players.push_back(NewPlayer(Cluster().FrontPort(), nick));
            EXPECT_FALSE(players.back().uuid.empty());
        }
        return players;
    }

    // Call it with the writers stopped and every instance running. The boards are first matched to
    // PostgreSQL, then PostgreSQL to the acknowledged puts; together the two steps show that no
    // acknowledged put is missing from a board.
    void ExpectLoadKept(const PutLoad& load) {
        ExpectBoardsAsInPostgres(load.Asker(), kLoadLevels, "after the load");
        for (int level = 1; level <= kLoadLevels; ++level) {
            load.ExpectAcknowledgedIn(BoardInPostgres(level), level);
        }
    }

    void ExpectBoardsAsInPostgres(const Player& asker, int levels, const std::string& when) {
        for (int level = 1; level <= levels; ++level) {
            const auto truth = BoardInPostgres(level);
            // Two empty boards would compare equal, so an empty truth fails by itself.
            EXPECT_FALSE(truth.empty()) << when;
            for (size_t i = 0; i < Cluster().Instances(); ++i) {
                EXPECT_EQ(BoardAnswered(Cluster().InstancePort(i), asker, level), truth)
                    << when << ": level " << level << " on instance " << i;
            }
        }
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
    // Each put beats the player's earlier time, so each is answered with its own score. In the end
    // Anna is first with 3800 and Ben second with 3900.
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

    // Renamed through one instance, Anna is named anew on every board and
    // friends list, whichever instance draws it.
    const engine::Json renamed =
        Post(Cluster().InstancePort(0), "/user/modify", Body({{"uuid", anna.uuid}, {"nick", "Annika"}}));
    ASSERT_EQ(renamed["nick"].AsString(), "Annika");
    // The expected discriminator comes from the rename's answer, because anna.username still holds
    // the old name and the discriminator may change with the nick.
    for (size_t i = 0; i < Cluster().Instances(); ++i) {
        const engine::Json drawn = Board(Cluster().InstancePort(i), ben, "/leaderboard/global", 1, 10);
        EXPECT_EQ(drawn["leaderboard"][0]["nick"].AsString(), "Annika") << "instance " << i;
        EXPECT_EQ(drawn["leaderboard"][0]["discriminator"].AsString(), renamed["discriminator"].AsString());
    }
}

// Every instance creates players of one nick on many threads at once; the
// database's constraint keeps every name unique.
TEST_F(ScaleOut, PlayersOfOneNickCreatedAtOnceOnEveryInstanceAllGetDifferentDiscriminators) {
    // 16 threads on each of three instances make 48 creations, so 48 distinct names are expected.
    constexpr int kThreads = 16;
    std::mutex namesMutex;
    std::vector<std::string> names;
    std::vector<std::thread> creators;
    for (size_t instance = 0; instance < Cluster().Instances(); ++instance) {
        for (int i = 0; i < kThreads; ++i) {
            // The port is copied into the lambda, because the loop variable it comes from moves on
            // while the thread runs.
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

// An instance keeps the pages it read: a put or a rename on another instance
// that changes one shows on it at once, in either order.
TEST_F(ScaleOut, PagesAnInstanceKeptShowEveryChangeMadeOnAnother) {
    const int keeping = Cluster().InstancePort(0);
    const int changing = Cluster().InstancePort(1);
    std::vector<Player> players;
    for (int i = 0; i < 4; ++i) {
        players.push_back(NewPlayer(changing, "Paddler"));
    }
    for (int i = 0; i < 3; ++i) {
        PutScore(changing, players[i], 1, 3000 + 100 * i);
    }
    // Reads two rows from the keeping instance, each as username and score. With more than two
    // players on the board, a change at one end need not show at the other.
    auto page = [&](const std::string& order) {
        const engine::Json rows = Post(keeping, "/leaderboard/global",
                                       Body({{"uuid", players[0].uuid},
                                             {"level", "Level_1"},
                                             {"order", order},
                                             {"amount", 2}}))["leaderboard"];
        std::vector<std::string> shown;
        for (size_t i = 0; i < rows.size(); ++i) {
            shown.push_back(rows[i]["nick"].AsString() + "#" + rows[i]["discriminator"].AsString() + " " +
                            std::to_string(rows[i]["score"].AsInt()));
        }
        return shown;
    };
    auto row = [&](int player, int score) {
        return players[player].username + " " + std::to_string(score);
    };
    // Asking for both orders now lets the instance keep both pages before anything changes.
    EXPECT_EQ(page("ASC"), (std::vector{row(0, 3000), row(1, 3100)}));
    EXPECT_EQ(page("DESC"), (std::vector{row(2, 3200), row(1, 3100)}));

    // Player 2 goes from last to first, so both pages change: ascending now starts 2900, 3000, and
    // descending 3100, 3000.
    PutScore(changing, players[2], 1, 2900);
    EXPECT_EQ(page("ASC"), (std::vector{row(2, 2900), row(0, 3000)}));
    EXPECT_EQ(page("DESC"), (std::vector{row(1, 3100), row(0, 3000)}));

    PutScore(changing, players[3], 1, 5000);
    EXPECT_EQ(page("DESC"), (std::vector{row(3, 5000), row(1, 3100)}));

    const engine::Json renamed =
        Post(changing, "/user/modify", Body({{"uuid", players[2].uuid}, {"nick", "Swift"}}));
    EXPECT_EQ(page("ASC").front(), "Swift#" + renamed["discriminator"].AsString() + " 2900");
}

// One player follows on every instance at once, a few follows short of the
// limit: PostgreSQL counts with the follower locked, so exactly the few pass.
TEST_F(ScaleOut, FollowsOfOnePlayerSentToEveryInstanceAtOnceStopAtTheLimit) {
    constexpr int kThreads = 16;
    // Five free places against 48 requests: 5 must pass and 43 be refused.
    constexpr int kRoomLeft = 5;
    constexpr int kAlreadyFollowed = static_cast<int>(social::Players::kMostFollowed) - kRoomLeft;
    const Player follower = NewPlayer(Cluster().FrontPort(), "Fan");
    {
        pqxx::connection connection(Cluster().DatabaseUrl());
        pqxx::work fill(connection);
        // The stars are written straight into the table, enough for the follows already there plus
        // one for each thread. Discriminator 0 gives names such as Star1#0000.
        fill.exec_params(
            "INSERT INTO users (uuid_digest, nick, discriminator) "
            "SELECT 'star-' || i, 'Star' || i, 0 FROM generate_series(1, $1::integer) AS i",
            kAlreadyFollowed + kInstances * kThreads);
        // substr(nick, 5) drops the four letters of Star, so Star12 gives 12, and stars 1 to
        // kAlreadyFollowed are followed.
        fill.exec_params(
            "INSERT INTO follows (user_id, followed_id) SELECT (SELECT id FROM users WHERE nick = 'Fan'), id "
            "FROM users WHERE nick LIKE 'Star%' AND substr(nick, 5)::integer <= $1 ORDER BY 2",
            kAlreadyFollowed);
        fill.commit();
    }
    std::atomic<int> followed{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> followers;
    for (size_t instance = 0; instance < Cluster().Instances(); ++instance) {
        for (int i = 0; i < kThreads; ++i) {
            // Gives each thread a star of its own that is not yet followed: the last thread of
            // instance 2 takes kAlreadyFollowed + 48, the last star inserted.
            const int star = kAlreadyFollowed + 1 + static_cast<int>(instance) * kThreads + i;
            followers.emplace_back([&, star, port = Cluster().InstancePort(instance)] {
                httplib::Client client("127.0.0.1", port);
                client.set_read_timeout(20, 0);
                const httplib::Result answer =
                    client.Post("/friends/follow",
                                Body({{"uuid", follower.uuid},
                                      {"requested_username", "Star" + std::to_string(star) + "#0000"}})
                                    .Dump(),
                                "application/json");
                // A request without an answer, or with another status, joins neither count, so the
                // totals below would fall short and fail.
                if (answer && answer->status == 200) {
                    ++followed;
                } else if (answer && answer->status == 400) {
                    ++refused;
                }
            });
        }
    }
    for (std::thread& thread : followers) {
        thread.join();
    }
    EXPECT_EQ(followed, kRoomLeft);
    EXPECT_EQ(refused, kInstances * kThreads - kRoomLeft);
    const engine::Json friends = Post(Cluster().FrontPort(), "/friends/get", Body({{"uuid", follower.uuid}}));
    EXPECT_EQ(friends["friends"].size(), social::Players::kMostFollowed);
}

// One instance is killed under load and restarted: it finds the boards
// behind (a put it committed but never kept on a board) or not, and every
// acknowledged put is in PostgreSQL and on every instance's board.
TEST_F(ScaleOut, EveryPutAcknowledgedAroundAHardKillOfOneInstanceIsInPostgresAndOnTheBoards) {
    PutLoad load(Cluster().FrontPort(), NewPlayers(PutLoad::kWriters, "Writer"));
    std::string problem;
    EXPECT_TRUE(load.Round([&] { Cluster().Kill(1); }, problem)) << problem;
    Cluster().Restart(1);
    ExpectLoadKept(load);
}

// The long version, run by scripts/scale-soak.sh: KAYAK_SOAK_ROUNDS rounds,
// each killing the next instance, every fifth losing Redis (rebuilt by
// rebuild-boards) instead.
TEST_F(ScaleOut, DISABLED_Soak) {
    const char* rounds = std::getenv("KAYAK_SOAK_ROUNDS");
    // Unset means 20 rounds; text that is not a number reads as 0 and is raised to 1, and 50000 is
    // cut to 10000.
    const int total = std::clamp(rounds != nullptr ? std::atoi(rounds) : 20, 1, 10000);
    // One PutLoad serves all rounds, so its scores keep falling and the final check covers what
    // was acknowledged in every round.
    PutLoad load(Cluster().FrontPort(), NewPlayers(PutLoad::kWriters, "Soak"));
    for (int round = 0; round < total; ++round) {
        // Rounds 4, 9, 14 and so on, counted from 0, lose Redis. The instance index still advances
        // in them: round 3 kills instance 0, round 4 none and round 5 instance 2.
        const bool losesRedis = round % 5 == 4;
        const size_t instance = static_cast<size_t>(round) % Cluster().Instances();
        std::string problem;
        // The fault runs on a writer's thread while this one waits in Round, so the cluster is not
        // used from two threads at once.
        ASSERT_TRUE(load.Round(
            [&] {
                if (losesRedis) {
                    Cluster().Redis().Kill();
                    Cluster().Redis().Start();
                } else {
                    Cluster().Kill(instance);
                }
            },
            problem))
            << "round " << round << ": " << problem;
        std::string log;
        if (losesRedis) {
            ASSERT_EQ(Cluster().RunCommand("rebuild-boards", log), 0) << log;
        } else {
            Cluster().Restart(instance);
        }
        std::printf("round %d of %d: %s\n", round + 1, total,
                    losesRedis ? "Redis lost and rebuilt" : "instance killed and restarted");
    }
    ExpectLoadKept(load);
}

// Redis restarts empty: a restarting instance's check finds every board
// behind and rebuilds it from PostgreSQL; after a second loss the operator's
// rebuild-boards does the same, while the instances keep running.
TEST_F(ScaleOut, BoardsLostWithRedisAreRebuiltFromPostgresWithItsRanksAndTies) {
    constexpr int kPlayers = 30;
    constexpr int kLevels = 3;
    const int front = Cluster().FrontPort();
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(NewPlayer(front, "Racer"));
        // Level 1 spreads the players over 3000 to 3300, while level 2 yields just 3000 and 3200:
        // for player 5, 10 % 4 is 2, which makes 3200.
        for (int level = 1; level <= kLevels; ++level) {
            // Few distinct times, so that many tie and the order of who was
            // first must come back too.
            const int score = 3000 + 100 * ((i * level) % 4);
            ASSERT_EQ(PutScore(front, players.back(), level, score)["score"].AsInt(), score);
        }
    }
    // Improved times replace their rows, and slower ones are not kept.
    for (int i = 0; i < kPlayers; i += 3) {
        // Ten players, 0, 3, 6 and on to 27, get to 2950; the 2990 sent afterwards is slower and
        // is answered with 2950 again.
        for (const int score : {2950, 2990}) {
            EXPECT_EQ(PutScore(front, players[i], 1, score)["score"].AsInt(), 2950);
        }
    }
    ExpectBoardsAsInPostgres(players.front(), kLevels, "before Redis was lost");

    Cluster().Redis().Kill();
    Cluster().Redis().Start();
    // Only instance 0 is restarted: its start-up check repairs the Redis they share, and the
    // boards are then asked from the others as well.
    Cluster().Kill(0);
    Cluster().Restart(0);
    // The restart has a log file of its own, so the phrase cannot come from the first start.
    EXPECT_NE(Cluster().InstanceLog(0).find("empty or behind"), std::string::npos)
        << Cluster().InstanceLog(0);
    ExpectBoardsAsInPostgres(players.front(), kLevels, "after the start-up check");

    Cluster().Redis().Kill();
    Cluster().Redis().Start();
    // A time slower than the best is answered with PostgreSQL's best, which
    // the empty board takes again.
    const engine::Json slower = PutScore(front, players.front(), 1, 5000);
    EXPECT_EQ(slower["score"].AsInt(), 2950);
    EXPECT_EQ(slower["rank"].AsInt(), 1);
    std::string log;
    ASSERT_EQ(Cluster().RunCommand("rebuild-boards", log), 0) << log;
    // 30 players with times on 3 levels make 90 rows; improved times replaced theirs, so they add
    // none.
    EXPECT_NE(log.find("Merged " + std::to_string(kPlayers * kLevels) + " best times"), std::string::npos)
        << log;
    EXPECT_NE(log.find("0 boards still differ"), std::string::npos) << log;
    ExpectBoardsAsInPostgres(players.front(), kLevels, "after rebuild-boards");
}

// A player's requests spread over every instance take from one bucket. The
// bucket refills a token in 1,000 s, so no test run sees one come back.
TEST(ScaleOutLimits, APlayersRequestsSpreadOverInstancesShareOneRateLimit) {
    constexpr int kBurst = 6;
    if (!TestPostgres::Get().Available()) {
        GTEST_SKIP() << TestPostgres::Get().Problem();
    }
    // Built here and not by the ScaleOut fixture, whose cluster runs without rate limits.
    std::unique_ptr<ScaleOutCluster> cluster;
    try {
        cluster = std::make_unique<ScaleOutCluster>(
            TestPostgres::Get().NewDatabase(), kInstances,
            std::vector<std::string>{"--uuid-rate", "0.001", "--uuid-burst", std::to_string(kBurst),
                                     "--address-rate", "0"});
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "Scaled-out cases skipped: " << error.what();
    }
    httplib::Client creator("127.0.0.1", cluster->InstancePort(0));
    // Creating the player leaves its bucket full, as this request carries no uuid; the six
    // requests granted below depend on that.
    const std::string uuid = PostJson(creator, "/user/new", Body({{"nick", "Eager"}}))["uuid"].AsString();
    ASSERT_FALSE(uuid.empty());
    // Seven requests go to instances 0, 1, 2, 0, 1, 2 and 0: the first six are granted and the
    // seventh gets 429. With a bucket per instance, instance 0 would have seen just three and
    // refused none.
    for (int request = 0; request <= kBurst; ++request) {
        httplib::Client client("127.0.0.1", cluster->InstancePort(static_cast<size_t>(request) % kInstances));
        const httplib::Result answer =
            client.Post("/friends/get", Body({{"uuid", uuid}}).Dump(), "application/json");
        ASSERT_TRUE(answer) << "request " << request;
        EXPECT_EQ(answer->status, request < kBurst ? 200 : 429) << "request " << request;
    }
}

}  // namespace
}  // namespace servertest
