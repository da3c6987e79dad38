/*
 * Checks which row of a leaderboard RivalGhost::RivalOf picks as the one to race, by comparing its
 * nick with the expected one.
 */
#include "game/leaderboard_ui/RivalGhost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/social/PlayerData.h"
#include "tests/support/GameFixture.h"

namespace {

class RivalGhostTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        PlayerData::SetPlayerNick("Bea");
        PlayerData::SetPlayerDiscriminator("0002");
    }

    // Discriminator 0002 goes to "Bea" alone and matches SetUp, which makes her row the player's
    // own.
    static LeaderboardPlayerData Row(const std::string& nick, int rank, int score) {
        return {nick, rank, score, nick == "Bea" ? "0002" : "0001", ""};
    }

    static std::string RivalOn(std::vector<LeaderboardPlayerData> rows) {
        const std::optional<LeaderboardPlayerData> rival =
            RivalGhost::RivalOf(Leaderboard("Level_1", std::move(rows)));
        return rival ? rival->Nick : "none";
    }
};

// In the first board Bea is third, so Cy at 3100 is the rival and Dan below her is passed over. An
// empty board, like a board she leads, gives no rival.
TEST_F(RivalGhostTest, TheRivalIsThePlayerJustAboveOrTheSlowestListedWithoutAnOwnRow) {
    EXPECT_EQ(RivalOn({Row("Ann", 1, 3000), Row("Cy", 2, 3100), Row("Bea", 3, 3200), Row("Dan", 4, 3300)}),
              "Cy");
    EXPECT_EQ(RivalOn({Row("Bea", 1, 3000), Row("Ann", 2, 3100)}), "none") << "the player leads";
    EXPECT_EQ(RivalOn({Row("Ann", 1, 3000), Row("Cy", 2, 3100)}), "Cy") << "no time of the player's yet";
    EXPECT_EQ(RivalOn({Row("Ann", 1, 3000), Row("Cy", 0, 0), Row("Bea", 2, 3200)}), "Ann")
        << "a row without a time has no ghost to race";
    EXPECT_EQ(RivalOn({}), "none");
}

}  // namespace
