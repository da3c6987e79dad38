/*
 * Launches the real game and checks what arriving at the map, and staying there, reports to the
 * review and achievement services. Each test sets the saved state or lets game time pass, then
 * reads the recording services of the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/MapManager.h"
#include "game/save/GameSave.h"
#include "game/scenes/SceneController.h"
#include "game/services/ServicesConfig.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Names = std::vector<std::string>;

class MapReportsTest : public testsupport::ServicesFixture {
protected:
    void Visit() {
        SceneController::LoadMenu(LoadingStyle::Instant);
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Map");
    }
};

// Marked before it is asked, so it is asked once per installation.
TEST_F(MapReportsTest, TheReviewIsAskedOnceAfterMoreThanTenRounds) {
    struct Case {
        int rounds;
        bool askedBefore;
        bool asks;
    };
    const std::string page(ServicesConfig::kDefaultStorePageURL);
    // The limit is exclusive: 10 rounds do not ask and 11 do, while 40 rounds with the mark
    // already set stay silent.
    for (const Case& c : {Case{10, false, false}, Case{11, false, true}, Case{40, true, false}}) {
        SCOPED_TRACE(std::to_string(c.rounds) + (c.askedBefore ? " rounds, asked before" : " rounds"));
        store().SetInt(SaveKeys::GameRoundsPlayed, c.rounds);
        store().SetInt(SaveKeys::HasAskedForReview, c.askedBefore ? 1 : 0);
        // The recorded links pile up over the cases, so only the growth since this point is
        // compared.
        const size_t before = links.Opened().size();
        Launch();
        Frames(2);
        Visit();
        // With the launch this is the third arrival at the map, and still at most one link may be
        // opened.
        Visit();
        EXPECT_EQ(links.Opened().size() - before, c.asks ? 1u : 0u);
        EXPECT_EQ(GameSave::HasAskedForReview(), c.asks || c.askedBefore);
        if (c.asks) {
            EXPECT_EQ(links.Opened().back(), page);
        }
    }
}

// Game time on the map, counted afresh by each visit.
TEST_F(MapReportsTest, TheMenuSongIsReportedAfter110SecondsOncePerVisit) {
    const Names once = {Id(AchievementIDs::ID::Shantyman)};
    Launch();
    Frames(2);
    // 109.5 seconds stay just short of the limit, and one more makes 110.5.
    Seconds(109.5f);
    EXPECT_TRUE(achievements.Received().empty());
    Seconds(1.0f);
    EXPECT_EQ(achievements.Received(), once);
    EXPECT_TRUE(MapManager::Instance()->SongReported());
    Seconds(120.0f);
    EXPECT_EQ(achievements.Received(), once);

    Visit();
    // The first visit lasted over 230 seconds, so silence at 60 shows that the count began again;
    // 60 + 51 = 111 then passes the limit.
    Seconds(60.0f);
    EXPECT_EQ(achievements.Received(), once);
    Seconds(51.0f);
    EXPECT_EQ(achievements.Received(), (Names{once[0], once[0]}));
}

}  // namespace
