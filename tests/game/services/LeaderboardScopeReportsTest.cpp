/*
 * Checks, by the event names in the analytics file, that the leaderboard reports switches to the
 * friends list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "tests/game/services/AnalyticsFile.h"
#include "tests/support/GameFixture.h"

namespace {

class LeaderboardScopeReportsTest : public testsupport::GameFixture {};

// Each switch to the friends list counts, the global list none.
TEST_F(LeaderboardScopeReportsTest, SwitchingToTheFriendsListIsSentEachTime) {
    auto& board = engine::GameObject::Create("Leaderboard").AddComponent<UI_LeaderboardMaster>();
    for (bool global : {true, false, true, false, false}) {
        board.SetGlobal(global);
    }
    // Three of the five calls pass false; the last repeats the one before it and still counts.
    EXPECT_EQ(testsupport::AnalyticsNames(folder.path()),
              (std::vector<std::string>(3, "FriendsLeaderboardButtonPressed")));
}

}  // namespace
