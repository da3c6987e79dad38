/*
 * Checks the local half of the leaderboard code: the conversion between seconds and hundredths,
 * and which times SaveData keeps in the store. Scores are times, so lower is better, and -1 or
 * -0.01 s means that no best exists. Apart from the pure conversions, the tests save times and
 * read the store back at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/leaderboards/Leaderboard.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using LeaderboardTest = testsupport::GameFixture;

TEST(LeaderboardScores, TimesAndScoresConvertInSinglePrecisionTruncatingTowardZero) {
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(45.67f), 4567);
    EXPECT_EQ(Leaderboard::ConvertScoreToTime(4567), 45.67f);
    EXPECT_EQ(Leaderboard::ConvertScoreToTime(53), 0.53f);
    // 0.53f times 100 falls just below 53 in single precision, so truncation gives 52: a round
    // trip can lose a hundredth.
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(Leaderboard::ConvertScoreToTime(53)), 52);
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(-1.239f), -123);

    // Times no run produces still give a defined score.
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(std::nanf("")), 0);
    // Converting a float outside the range of int is undefined in C++, so such values need
    // handling before the cast.
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(Leaderboard::ConvertTimeToScore(-3e9f), std::numeric_limits<int>::min());
}

TEST_F(LeaderboardTest, OnlyTheFirstAndStrictlyBetterTimesAreKeptInHundredths) {
    const std::string key = SaveKeys::Highscore("Level_3");
    EXPECT_EQ(Leaderboard::GetPlayerHighscore("Level_3"), -0.01f);

    // Each time in turn, and the stored score after it.
    const std::pair<float, int> runs[] = {{0.0f, -1},     {-5.0f, -1},   {std::nanf(""), -1}, {50.126f, 5012},
                                          {50.12f, 5012}, {55.0f, 5012}, {50.11f, 5011}};
    // 50.126 is truncated to 5012, 50.12 gives the same 5012 and is no improvement, and 50.11
    // replaces it with 5011. Zero, negative and NaN times leave the key absent, so the read falls
    // back to -1.
    for (const auto& [time, stored] : runs) {
        Leaderboard::SaveData("Level_3", time);
        EXPECT_EQ(store().GetInt(key, -1), stored) << time;
    }
    EXPECT_EQ(Leaderboard::GetPlayerHighscore("Level_3"), 50.11f);
    EXPECT_EQ(Leaderboard::GetPlayerHighscore("Level_4"), -0.01f);
}

TEST_F(LeaderboardTest, TheSubmittedFlagIsLeftToTheServiceAnswers) {
    Leaderboard::SaveData("Level_1", 40.0f);
    EXPECT_FALSE(store().HasKey(SaveKeys::HighscoreSubmittedToServer("Level_1")));

    store().SetInt(SaveKeys::HighscoreSubmittedToServer("Level_1"), 1);
    Leaderboard::SaveData("Level_1", 39.0f);
    EXPECT_EQ(store().GetInt(SaveKeys::HighscoreSubmittedToServer("Level_1")), 1);
}

TEST_F(LeaderboardTest, AStoredValueThatIsNoTimeDoesNotBlockARealOne) {
    store().SetString(SaveKeys::Highscore("Level_1"), "fast");
    // Taken as a real best, 0 would be lower than every later time and could never be beaten.
    store().SetInt(SaveKeys::Highscore("Level_2"), 0);
    Leaderboard::SaveData("Level_1", 40.0f);
    Leaderboard::SaveData("Level_2", 41.0f);
    EXPECT_EQ(store().GetInt(SaveKeys::Highscore("Level_1")), 4000);
    EXPECT_EQ(store().GetInt(SaveKeys::Highscore("Level_2")), 4100);
}

}  // namespace
