/*
 * Puts scores through the running service and compares the boards it answers with: the rows, and
 * the asking player's own rank and score. RowsOf flattens a board into strings, so a test can
 * state the whole expected order in one literal. Each test makes its own players first, since
 * puts, follows and boards are all asked for in a player's name. The suite runs for each parameter
 * in kEveryMode, so the expectations hold whatever lies underneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

class LeaderboardEndpoints : public ServiceTest {};

// "nick score rank" of every row, to compare whole boards at once.
std::vector<std::string> RowsOf(const HttpAnswer& answer) {
    // Rows keep the order of the answer, so a comparison checks the sorting too. A row of Anna's
    // with score 4000 and rank 1 becomes "Anna 4000 1".
    std::vector<std::string> rows;
    for (const engine::Json& row : answer.json["leaderboard"].Elements()) {
        rows.push_back(row["nick"].AsString() + " " + std::to_string(row["score"].AsInt()) + " " +
                       std::to_string(row["rank"].AsInt()));
    }
    return rows;
}

TEST_P(LeaderboardEndpoints, APutKeepsThePlayersLowestScore) {
    const TestPlayer player = NewPlayer("Anna");
    EXPECT_EQ(PutScore(player, "Level_3", 5000).json["score"].AsInt(), 5000);
    EXPECT_EQ(PutScore(player, "Level_3", 4000).json["score"].AsInt(), 4000);
    // The answer carries the stored best, not the score just sent: 4500 is slower than 4000, so
    // 4000 comes back.
    EXPECT_EQ(PutScore(player, "Level_3", 4500).json["score"].AsInt(), 4000);
    const HttpAnswer board = Board("/leaderboard/global", player, "Level_3");
    EXPECT_EQ(RowsOf(board), std::vector<std::string>{"Anna 4000 1"});
    EXPECT_EQ(board.json["rank"].AsInt(), 1);
    EXPECT_EQ(board.json["score"].AsInt(), 4000);
}

// Equal times stand in the order they were reached, so a player who ties
// stays behind whoever got there first, and the ranks are 1, 2, 3 ... as the
// game numbers its rows.
TEST_P(LeaderboardEndpoints, BoardsGoFastestFirstWithTiesToWhoReachedTheTimeFirstAndSurviveARestart) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    const TestPlayer cleo = NewPlayer("Cleo");
    const TestPlayer dave = NewPlayer("Dave");
    // Cleo is on the board before Anna, but reaches 3000 only after her. Her rank of 3 shows that
    // a tie goes by when the time was reached, not by who had a time first.
    PutScore(cleo, "Level_2", 3200);
    PutScore(anna, "Level_2", 3000);
    PutScore(bert, "Level_2", 2500);
    PutScore(cleo, "Level_2", 3000);
    PutScore(dave, "Level_2", 4000);
    const std::vector<std::string> ascending = {"Bert 2500 1", "Anna 3000 2", "Cleo 3000 3", "Dave 4000 4"};
    // The exact mirror of the ascending board, ties included, with the ranks counted anew from the
    // top: Cleo now stands before Anna.
    const std::vector<std::string> descending = {"Dave 4000 1", "Cleo 3000 2", "Anna 3000 3", "Bert 2500 4"};

    // The first pass asks the service that took the puts, the second one that has been restarted,
    // so the order of ties has to be kept in the store as well.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(RowsOf(Board("/leaderboard/global", anna, "Level_2")), ascending);
        EXPECT_EQ(Board("/leaderboard/global", cleo, "Level_2").json["rank"].AsInt(), 3);
        EXPECT_EQ(RowsOf(Board("/leaderboard/global", anna, "Level_2", "DESC")), descending);
        EXPECT_EQ(Board("/leaderboard/global", dave, "Level_2", "DESC").json["rank"].AsInt(), 1);
        Service().Restart();
    }
}

TEST_P(LeaderboardEndpoints, APlayerWithoutATimeHasRankAndScoreZero) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    PutScore(bert, "Level_1", 2000);
    // Level_1 holds only another player's time and Level_9 none at all; neither is an error.
    for (const char* level : {"Level_1", "Level_9"}) {
        const HttpAnswer answer = Board("/leaderboard/global", anna, level);
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.json["rank"].AsInt(), 0);
        EXPECT_EQ(answer.json["score"].AsInt(), 0);
        // The zeros must be there as integers, which comparing AsInt with 0 does not show by
        // itself.
        EXPECT_TRUE(answer.json["rank"].IsInteger() && answer.json["score"].IsInteger());
    }
    EXPECT_EQ(RowsOf(Board("/leaderboard/global", anna, "Level_1")), std::vector<std::string>{"Bert 2000 1"});
    // A board without rows is still an array, so a client can walk it without a special case.
    EXPECT_TRUE(Board("/leaderboard/global", anna, "Level_9").json["leaderboard"].IsArray());
}

TEST_P(LeaderboardEndpoints, TheAmountOfRowsIsCappedAtAHundred) {
    // Keeps the final racer, whose 1102 is the slowest of the scores 1000 to 1102 and so has rank
    // 103.
    TestPlayer last;
    for (int i = 0; i < 103; ++i) {
        last = NewPlayer("Racer");
        PutScore(last, "Level_5", 1000 + i);
    }
    EXPECT_EQ(Board("/leaderboard/global", last, "Level_5", "ASC", 500).json["leaderboard"].size(), 100u);
    EXPECT_EQ(Board("/leaderboard/global", last, "Level_5", "ASC", 3).json["leaderboard"].size(), 3u);
    EXPECT_EQ(Board("/leaderboard/global", last, "Level_5", "ASC", 0).json["leaderboard"].size(), 0u);
    // The rank counts the whole board, not the rows sent along: 103 although only 3 rows were
    // asked for.
    EXPECT_EQ(Board("/leaderboard/global", last, "Level_5", "ASC", 3).json["rank"].AsInt(), 103);
    // Written out, as the game's numbers never reach 64 bits.
    const struct {
        // The first two amounts are the largest signed 64-bit integer and the number after it.
        // Both are capped like any large amount, so overflow must neither wrap to a negative
        // number nor be refused. Negative amounts are refused whatever their size, and so is 1e2,
        // although its value is 100.
        std::string amount;
        int status;
        // Zero goes with the refused amounts, whose answers carry no rows.
        size_t rows;
    } amounts[] = {
        {"9223372036854775807", 200, 100},       {"9223372036854775808", 200, 100},
        {"1000000000000000000000000", 200, 100}, {"-9223372036854775808", 400, 0},
        {"-1000000000000000000000000", 400, 0},  {"1e2", 400, 0},
    };
    for (const auto& a : amounts) {
        const HttpAnswer answer = Service().Post(
            "/leaderboard/global",
            R"({"uuid":")" + last.uuid + R"(","level":"Level_5","order":"ASC","amount":)" + a.amount + "}");
        EXPECT_EQ(answer.status, a.status) << a.amount << " " << answer.body;
        EXPECT_EQ(answer.json["leaderboard"].size(), a.rows) << a.amount;
    }
}

TEST_P(LeaderboardEndpoints, TheFriendsBoardHoldsThePlayersFollowedAndThePlayer) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    const TestPlayer cleo = NewPlayer("Cleo");
    const TestPlayer dave = NewPlayer("Dave");
    // Dave is the fastest but is not followed, so his absence shows the filter at work, and the
    // ranks count only the rows that remain.
    PutScore(anna, "Level_4", 3000);
    PutScore(bert, "Level_4", 3500);
    PutScore(cleo, "Level_4", 2000);
    PutScore(dave, "Level_4", 1000);
    Follow(anna, bert.Username());
    Follow(anna, cleo.Username());

    const HttpAnswer friends = Board("/leaderboard/friends", anna, "Level_4");
    EXPECT_EQ(RowsOf(friends), (std::vector<std::string>{"Cleo 2000 1", "Anna 3000 2", "Bert 3500 3"}));
    EXPECT_EQ(friends.json["rank"].AsInt(), 2);
    EXPECT_EQ(friends.json["score"].AsInt(), 3000);
    // Following goes one way: Anna follows Bert, but his own board holds nobody besides him.
    EXPECT_EQ(RowsOf(Board("/leaderboard/friends", bert, "Level_4")),
              std::vector<std::string>{"Bert 3500 1"});
    // The order is applied before the amount, so one row of the descending board is the slowest of
    // the three, not the fastest.
    EXPECT_EQ(RowsOf(Board("/leaderboard/friends", anna, "Level_4", "DESC", 1)),
              std::vector<std::string>{"Bert 3500 1"});
}

TEST_P(LeaderboardEndpoints, MistypedOrOutOfRangeMembersAre400AndAnUnknownUuid403) {
    const TestPlayer anna = NewPlayer("Anna");
    const struct {
        std::string path;
        engine::Json body;
        int status;
    } cases[] = {
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"score", "4567"}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"score", 45.5}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"score", 0}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"score", -20}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_3"}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_0"}, {"score", 100}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "Level_03"}, {"score", 100}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", "level_3"}, {"score", 100}}), 400},
        {"/leaderboard/put", Body({{"uuid", anna.uuid}, {"level", 3}, {"score", 100}}), 400},
        {"/leaderboard/put", Body({{"uuid", "unknown"}, {"level", "Level_3"}, {"score", 100}}), 403},
        {"/leaderboard/global",
         Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"order", "asc"}, {"amount", 25}}), 400},
        {"/leaderboard/global",
         Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"order", "ASC"}, {"amount", "25"}}), 400},
        {"/leaderboard/global",
         Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"order", "ASC"}, {"amount", -1}}), 400},
        {"/leaderboard/friends", Body({{"uuid", anna.uuid}, {"level", "Level_3"}, {"order", "ASC"}}), 400},
        {"/leaderboard/friends",
         Body({{"uuid", "unknown"}, {"level", "Level_3"}, {"order", "ASC"}, {"amount", 25}}), 403},
    };
    // Each case differs from a valid request in one member only, so the refusal can be put down to
    // that member. Level names are matched exactly: Level_03 and level_3 are refused where Level_3
    // is known to work.
    for (const auto& c : cases) {
        const HttpAnswer answer = Service().Post(c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body.Dump();
        // Every refusal has to explain itself in a message, whatever its status.
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.path << " " << c.body.Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardEndpoints, kEveryMode, StoreName);

}  // namespace
}  // namespace servertest
