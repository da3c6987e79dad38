/*
 * Checks how the player's local best is merged into a board of other players' rows, whether these
 * come from a cached service answer or from the built-in offline boards. The tests fill the store,
 * ask Leaderboard for a board and mostly compare it as flat strings made by Shown. The store has
 * to be filled before the board is read, as the merge takes place in that read. Lower scores are
 * faster.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/leaderboards/LeaderboardOfflineData.h"
#include "game/save/SaveKeys.h"
#include "game/social/PlayerData.h"
#include "tests/support/GameFixture.h"

namespace {

// A row as the screen shows it: "nick#discriminator rank score".
std::vector<std::string> Shown(const Leaderboard& board) {
    std::vector<std::string> rows;
    for (const LeaderboardPlayerData& row : board.Data) {
        rows.push_back(row.GetUserName() + " " + std::to_string(row.Rank) + " " + std::to_string(row.Score));
        // Checked here because the strings leave the UUID out.
        EXPECT_EQ(row.UUID, "");
    }
    return rows;
}

struct ServiceRow {
    const char* nick;
    const char* discriminator;
    int score;
};

// Builds the JSON of a service answer, with the rows in the given order and the player's rank
// beside the list.
std::string Answer(const std::vector<ServiceRow>& rows, int rank) {
    engine::Json list = engine::Json::Array();
    for (const ServiceRow& row : rows) {
        engine::Json element = engine::Json::Object();
        element.Set("nick", row.nick).Set("score", row.score).Set("discriminator", row.discriminator);
        element.Set("rank", 99);  // not read: rows are ranked by their place
        list.Push(std::move(element));
    }
    engine::Json answer = engine::Json::Object();
    answer.Set("leaderboard", std::move(list)).Set("rank", rank);
    return answer.Dump();
}

class LeaderboardMergeTest : public testsupport::GameFixture {
protected:
    // Nick and discriminator together mark the player's own row. The match is case-sensitive, so
    // "me#0001" is somebody else.
    void SetUp() override {
        PlayerData::SetPlayerNick("Me");
        PlayerData::SetPlayerDiscriminator("0001");
    }

    void StoreBest(int score) { store().SetInt(SaveKeys::Highscore("Level_3"), score); }
};

struct MergeCase {
    const char* name;
    std::optional<int> best;  // the local best score; none: no time
    std::vector<ServiceRow> rows;
    int serviceRank;
    std::vector<std::string> shown;
};

class Merge : public LeaderboardMergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, PlacesThePlayersLocalBestAmongTheServiceRows) {
    const MergeCase& row = GetParam();
    if (row.best) {
        StoreBest(*row.best);
    }
    store().SetString(SaveKeys::CacheGlobal("Level_3"), Answer(row.rows, row.serviceRank));
    const std::optional<Leaderboard> merged = Leaderboard::FromCache("Level_3", Leaderboard::Type::Global);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->ID, "Level_3");
    // The board's own field stays 0 whatever rank the service sent. That rank goes into the
    // player's row instead, when it is the last one with a time; further up, the row's place
    // counts.
    EXPECT_EQ(merged->PlayerRank, 0);
    EXPECT_EQ(Shown(*merged), row.shown);
}

// Traced for the rows without a time: Ann, Dot, Bea and Eve arrive in places 1 to 4. Scores 0 and
// -1 count as no time, so 2700 goes between Ann and Bea, who get ranks 1 and 3. Dot and Eve follow
// with their places 2 and 4, so a rank can appear twice. In a tie the player goes behind. Without
// a local best the player's row is added last with rank 0 and score -1, and a service copy of it
// stays. A stored 53 is expected back as 52.
INSTANTIATE_TEST_SUITE_P(
    Leaderboard, Merge,
    ::testing::Values(
        MergeCase{"TieKeepsTheOtherPlayerAhead",
                  3000,
                  {{"Ann", "1", 2500}, {"Bea", "2", 3000}, {"Cy", "3", 3500}},
                  0,
                  {"Ann#1 1 2500", "Bea#2 2 3000", "Me#0001 3 3000", "Cy#3 4 3500"}},
        MergeCase{"FastestGoesFirst",
                  2000,
                  {{"Ann", "1", 2500}, {"Bea", "2", 3000}},
                  4,
                  {"Me#0001 1 2000", "Ann#1 2 2500", "Bea#2 3 3000"}},
        MergeCase{"SlowestCarriesTheServiceRank",
                  4000,
                  {{"Ann", "1", 2500}, {"Bea", "2", 3000}},
                  57,
                  {"Ann#1 1 2500", "Bea#2 2 3000", "Me#0001 57 4000"}},
        MergeCase{"TheServiceCopyOfTheOwnTimeGivesWayToTheLocalOne",
                  2800,
                  {{"Ann", "1", 2500}, {"Me", "0001", 3100}, {"Cy", "3", 3500}},
                  2,
                  {"Ann#1 1 2500", "Me#0001 2 2800", "Cy#3 3 3500"}},
        MergeCase{"ANamesakeInAnotherCaseStays",
                  2800,
                  {{"me", "0001", 2600}},
                  2,
                  {"me#0001 1 2600", "Me#0001 2 2800"}},
        MergeCase{"RowsWithoutATimeFollowWithTheirOwnRank",
                  2700,
                  {{"Ann", "1", 2500}, {"Dot", "4", 0}, {"Bea", "2", 3000}, {"Eve", "5", -1}},
                  0,
                  {"Ann#1 1 2500", "Me#0001 2 2700", "Bea#2 3 3000", "Dot#4 2 0", "Eve#5 4 -1"}},
        MergeCase{"OnlyRowsWithoutATime", 2700, {{"Dot", "4", 0}}, 9, {"Me#0001 9 2700", "Dot#4 1 0"}},
        MergeCase{"NoLocalTimeLeavesTheRowsAsTheyCame",
                  std::nullopt,
                  {{"Ann", "1", 2500}, {"Me", "0001", 3100}},
                  2,
                  {"Ann#1 1 2500", "Me#0001 2 3100", "Me#0001 0 -1"}},
        MergeCase{"AStoredScoreReadBackCanLoseAHundredth",
                  53,
                  {{"Ann", "1", 60}},
                  0,
                  {"Me#0001 1 52", "Ann#1 2 60"}},
        MergeCase{"NoRowsAtAll", 3000, {}, 12, {"Me#0001 12 3000"}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST_F(LeaderboardMergeTest, TheCacheIsReadPerTypeAndNoneWhenEmptyOrUnreadable) {
    store().SetString(SaveKeys::CacheFriends("Level_3"), Answer({{"Ann", "1", 2500}}, 0));
    // The friends answer is the one stored, so a global read must not pick it up.
    EXPECT_FALSE(Leaderboard::FromCache("Level_3", Leaderboard::Type::Global).has_value());
    // 7 is no enumerator of Type, and it gives no board rather than falling back to one of the
    // lists.
    EXPECT_FALSE(Leaderboard::FromCache("Level_3", static_cast<Leaderboard::Type>(7)).has_value());
    const std::optional<Leaderboard> friends = Leaderboard::FromCache("Level_3", Leaderboard::Type::Friends);
    ASSERT_TRUE(friends.has_value());
    EXPECT_EQ(Shown(*friends), (std::vector<std::string>{"Ann#1 1 2500", "Me#0001 0 -1"}));

    // The text breaks off inside the array, so it cannot be parsed. The warning has to name the
    // store key, which tells which entry is unreadable.
    store().SetString(SaveKeys::CacheGlobal("Level_3"), R"({"leaderboard":[)");
    engine::LogCapture log;
    EXPECT_FALSE(Leaderboard::FromCache("Level_3", Leaderboard::Type::Global).has_value());
    EXPECT_TRUE(log.Contains("CacheGlobalLevel_3", engine::LogLevel::Warning));
}

// The player's row is merged in even when the cached answer holds no rows.
TEST_F(LeaderboardMergeTest, ACacheWithoutRowsStillShowsThePlayer) {
    StoreBest(3000);
    // The answer has a rank but no list. The player's row is then the last one with a time, so it
    // carries the service's rank 3.
    store().SetString(SaveKeys::CacheGlobal("Level_3"), R"({"rank":3})");
    const std::optional<Leaderboard> merged = Leaderboard::FromCache("Level_3", Leaderboard::Type::Global);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(Shown(*merged), std::vector<std::string>{"Me#0001 3 3000"});
}

TEST_F(LeaderboardMergeTest, TheOfflineBoardsCoverFifteenLevelsInOrder) {
    const auto& boards = LeaderboardOfflineData::Data();
    ASSERT_EQ(boards.size(), 15u);
    for (size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(boards[i].ID, "Level_" + std::to_string(i + 1));
        EXPECT_EQ(boards[i].PlayerRank, 0);
        // ASSERT rather than EXPECT, as the loop below indexes five rows without a check.
        ASSERT_EQ(boards[i].Data.size(), 5u);
        for (size_t rank = 0; rank < 5; ++rank) {
            EXPECT_EQ(boards[i].Data[rank].Rank, static_cast<int>(rank) + 1);
            EXPECT_EQ(boards[i].Data[rank].Discriminator, "");
            EXPECT_EQ(boards[i].Data[rank].UUID, "");
        }
    }
    struct SpotCheck {
        size_t board;
        size_t row;
        const char* nick;
        int score;
    };
    // Board and row count from 0, so {1, 4} is the fifth row of Level_2.
    const SpotCheck spots[] = {{0, 0, "Pip Sculler", 2474},   {1, 4, "Ned Eddyford", 4502},
                               {5, 0, "Ned Eddyford", 3556},  {9, 3, "Mae Portage", 4199},
                               {11, 0, "Cy Wakefield", 2475}, {14, 4, "Pip Sculler", 6137}};
    for (const SpotCheck& spot : spots) {
        const LeaderboardPlayerData& row = boards[spot.board].Data[spot.row];
        EXPECT_EQ(row.Nick, spot.nick) << boards[spot.board].ID;
        EXPECT_EQ(row.Score, spot.score) << boards[spot.board].ID;
    }
}

// 2900 falls between 2880 and 2929, so the player takes rank 2 and the rows below move down by
// one, the last from 5 to 6. Built-in rows have no discriminator, hence the bare "#" after their
// nicks.
TEST_F(LeaderboardMergeTest, TheOfflineBoardTakesThePlayersLocalBest) {
    StoreBest(2900);
    const Leaderboard offline = Leaderboard::FromDummy("Level_3");
    EXPECT_EQ(offline.ID, "Level_3");
    EXPECT_EQ(Shown(offline), (std::vector<std::string>{"Cy Wakefield# 1 2880", "Me#0001 2 2900",
                                                        "Pip Sculler# 3 2929", "Mae Portage# 4 3391",
                                                        "Ned Eddyford# 5 4102", "Dot Bowline# 6 4766"}));
}

// Level_16 lies past the fifteen built-in boards. Unlike a cached answer without rows, it gets no
// row for the player even with a best stored, though the ID is still filled in.
TEST_F(LeaderboardMergeTest, ALevelWithoutAnOfflineBoardShowsNoRowAtAll) {
    StoreBest(2900);
    const Leaderboard offline = Leaderboard::FromDummy("Level_16");
    EXPECT_EQ(offline.ID, "Level_16");
    EXPECT_TRUE(offline.Data.empty());
}

}  // namespace
