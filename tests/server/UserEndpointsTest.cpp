/*
 * Exercises "/user/new" and "/user/modify" over HTTP: nicks, discriminators, uuids, and the
 * statuses for bad input. Each test gets a fresh service from the base fixture, so players and
 * scores never carry over between tests. Expectations read the JSON answers, and the rename test
 * also reads a leaderboard to see what other endpoints show.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/NickRules.h"
#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

class UserEndpoints : public ServiceTest {};

// Asks the server's own nick rules, where an empty problem text means the nick is accepted.
bool IsAcceptedNick(const std::string& nick) {
    return social::NickRules::Problem(nick).empty();
}

TEST_P(UserEndpoints, NewPlayersGetTheirNickAFourDigitDiscriminatorAndAUuidOfTheirOwn) {
    const TestPlayer first = NewPlayer("Anna");
    const TestPlayer second = NewPlayer("Anna");
    EXPECT_EQ(first.nick, "Anna");
    // regex_match needs the whole string to fit, so "0042" passes while "42" or "00421" does not.
    EXPECT_TRUE(std::regex_match(first.discriminator, std::regex("[0-9]{4}")));
    // This is the lowercase form of a version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        first.uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_NE(first.discriminator, second.discriminator);
    EXPECT_NE(first.uuid, second.uuid);
}

TEST_P(UserEndpoints, ThePlayerWhoSendsNoNickGetsOneChosenByTheService) {
    // A missing nick and an empty one must both lead to a chosen nick.
    for (const engine::Json& body : {Body({}), Body({{"nick", ""}})}) {
        const HttpAnswer answer = Service().Post("/user/new", body);
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_TRUE(IsAcceptedNick(answer.json["nick"].AsString())) << answer.body;
        EXPECT_EQ(answer.json["discriminator"].AsString().size(), 4u);
    }
}

TEST_P(UserEndpoints, NicksOutsideTheGamesRuleAreRefusedWithAMessage) {
    // In order: two characters, seventeen characters, a space, a hyphen, a letter outside ASCII in
    // UTF-8, a word refused for its meaning though its characters are plain letters and digits,
    // and a number in place of a string.
    const engine::Json refused[] = {"ab",          "Abcdefghijklmnopq", "Anna Lee", "Ann-a",
                                    "\xc3\x9cnal", "Bullshit99",        42};
    for (const engine::Json& nick : refused) {
        const HttpAnswer answer = Service().Post("/user/new", Body({{"nick", nick}}));
        EXPECT_EQ(answer.status, 400) << nick.Dump();
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << nick.Dump();
    }
}

TEST_P(UserEndpoints, ARenameKeepsTheUuidAndKeepingTheNickKeepsTheDiscriminator) {
    const TestPlayer player = NewPlayer("Anna");
    // Without a score the player would have no leaderboard row to check after the rename.
    ASSERT_EQ(PutScore(player, "Level_1", 3000).status, 200);

    const HttpAnswer same = Service().Post("/user/modify", Body({{"uuid", player.uuid}, {"nick", "Anna"}}));
    ASSERT_EQ(same.status, 200) << same.body;
    EXPECT_EQ(same.json["discriminator"].AsString(), player.discriminator);

    const HttpAnswer renamed =
        Service().Post("/user/modify", Body({{"uuid", player.uuid}, {"nick", "Bert"}}));
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(renamed.json["nick"].AsString(), "Bert");
    const HttpAnswer board = Board("/leaderboard/global", player, "Level_1");
    ASSERT_EQ(board.status, 200) << board.body;
    // The score was sent under the old nick, so this row shows that the board follows the rename.
    // It is the only score on this fresh service, hence index 0.
    EXPECT_EQ(board.json["leaderboard"][0]["nick"].AsString(), "Bert");
    EXPECT_EQ(board.json["leaderboard"][0]["discriminator"].AsString(),
              renamed.json["discriminator"].AsString());

    const HttpAnswer badNick = Service().Post("/user/modify", Body({{"uuid", player.uuid}, {"nick", "x"}}));
    EXPECT_EQ(badNick.status, 400);
}

// An empty uuid is still a string, so it counts as an unknown player and gives 403; an absent uuid
// or a number is a malformed request and gives 400.
TEST_P(UserEndpoints, AnUnknownUuidIs403AndAMissingOrMistypedOneIs400) {
    const struct {
        engine::Json body;
        int status;
    } cases[] = {
        {Body({{"uuid", "5e1f0c1e-0000-4000-8000-000000000000"}, {"nick", "Anna"}}), 403},
        {Body({{"uuid", ""}, {"nick", "Anna"}}), 403},
        {Body({{"nick", "Anna"}}), 400},
        {Body({{"uuid", 12}, {"nick", "Anna"}}), 400},
    };
    for (const auto& c : cases) {
        const HttpAnswer answer = Service().Post("/user/modify", c.body);
        EXPECT_EQ(answer.status, c.status) << c.body.Dump();
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.body.Dump();
    }
}

TEST_P(UserEndpoints, PlayersCreatedAtOnceWithOneNickAllGetDifferentDiscriminators) {
    constexpr int kThreads = 12;
    constexpr int kEach = 15;
    // Sized before the threads start, so the outer vector never reallocates, and each thread
    // appends only to its own element; that is why no lock is needed.
    std::vector<std::vector<std::string>> discriminators(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const HttpAnswer answer = Service().Post("/user/new", Body({{"nick", "Anna"}}));
                // A failed request is noted as an empty string, to be found by the check after the
                // threads are joined.
                discriminators[t].push_back(answer.status == 200 ? answer.json["discriminator"].AsString()
                                                                 : "");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string> distinct;
    for (const auto& mine : discriminators) {
        distinct.insert(mine.begin(), mine.end());
    }
    EXPECT_FALSE(distinct.contains(""));
    // 12 threads with 15 requests each make 180 players; one repeated discriminator would leave
    // 179 in the set.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
}

// Runs each test above three times: on SQLite, on PostgreSQL and scaled out.
INSTANTIATE_TEST_SUITE_P(Stores, UserEndpoints, kEveryMode, StoreName);

}  // namespace
}  // namespace servertest
