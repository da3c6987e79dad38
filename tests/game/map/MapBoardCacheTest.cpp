#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/social/Social.h"
#include "game/ui/PopupCloseButton.h"
#include "tests/game/map/MapFixture.h"
#include "tests/game/social/SocialFixture.h"

namespace {

constexpr const char* kGlobalBoard = "/leaderboard/global";

std::string Board(const std::string& nick) {
    return R"({"leaderboard":[{"nick":")" + nick +
           R"(","score":2500,"discriminator":"0002","rank":1}],"rank":0})";
}

// The real map on a store with a named player, online against the loopback
// service, whose global board holds one rower until a test changes it.
class MapBoardCache : public testsupport::Online<testsupport::MapFixture> {
protected:
    void SetUp() override {
        ServiceIsUp();
        HaveUser();
        StoreCompleted(1);
        store().SetInt(SaveKeys::LastUnlockedLevel, 2);
        service.Answer(kGlobalBoard, 200, Board("Bo"));
        ArriveOnMap();
        ASSERT_TRUE(FramesUntil([] { return QuillSocial::Social::IsInitialized(); }));
        ASSERT_TRUE(FramesUntilSettled());
    }

    // The level's popup opened by a tap on its node, with any fetch
    // answered, and shown long enough for its close button to work.
    void OpenPopup(int level) {
        Tap(Node(level));
        ASSERT_TRUE(UI_Map::Instance()->IsPopupOpen());
        ASSERT_TRUE(FramesUntilSettled());
        Seconds(1.0f);
    }

    // Closed by its button, and gone from the screen, so that the nodes take taps again.
    void ClosePopup() {
        const auto* close =
            UI_Map::Instance()->PopupMapPrewarm()->GetComponentInChildren<PopupCloseButton>(true);
        close->GetComponent<engine::Button>()->onClick.Raise();
        ASSERT_FALSE(UI_Map::Instance()->IsPopupOpen());
        Seconds(1.0f);
        ASSERT_FALSE(UI_Map::Instance()->PopupMapPrewarm()->IsShown());
    }

    // The names on the popup's global board, the player's own row included.
    static std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        const UI_Leaderboard& board = *UI_Map::Instance()
                                           ->PopupMapPrewarm()
                                           ->GetComponentInChildren<UI_LeaderboardMaster>(true)
                                           ->m_lbGlobal;
        for (const engine::Ref<UI_LeaderboardItem>& row : board.items()) {
            if (row) {
                names.push_back(row->playerData().Nick);
            }
        }
        return names;
    }

    static bool Shows(const std::string& nick) {
        const std::vector<std::string> names = ShownNames();
        return std::find(names.begin(), names.end(), nick) != names.end();
    }

    size_t Fetches() const { return service.requestsTo(kGlobalBoard).size(); }

    // Frames until `seconds` of game time have passed since the level's last
    // fetch, less the two frames a tap takes, so the next tap lands then.
    void TapLandsAt(int level, float seconds) {
        const float fetched = Node(level).m_levelData->LeaderboardRefreshTimeStamp();
        while (engine::Time::timeSinceLevelLoad() + 2.0f * kFrame < fetched + seconds) {
            Frames(1);
        }
    }
};

struct ReopenCase {
    const char* name;
    float seconds;  // of game time since the first fetch
    bool fetchedAgain;
    size_t fetchesTwoSecondsLater;  // after one more reopening
};

class BoardAge : public MapBoardCache, public ::testing::WithParamInterface<ReopenCase> {};

// The service's board changes after the first fetch; a reopening shows the
// cached rows until thirty seconds have passed, then the service's new ones;
// only a fetch starts a new thirty seconds.
TEST_P(BoardAge, DecidesBetweenTheCacheAndTheService) {
    const ReopenCase& c = GetParam();
    OpenPopup(1);
    ASSERT_EQ(Fetches(), 1u) << "a first opening asks the service";
    ASSERT_TRUE(Shows("Bo"));
    const float firstFetch = Node(1).m_levelData->LeaderboardRefreshTimeStamp();
    ASSERT_GT(firstFetch, 0.0f);
    ClosePopup();
    service.Answer(kGlobalBoard, 200, Board("Cy"));

    TapLandsAt(1, c.seconds);
    OpenPopup(1);
    const size_t fetches = c.fetchedAgain ? 2u : 1u;
    EXPECT_EQ(Fetches(), fetches);
    EXPECT_EQ(Shows("Cy"), c.fetchedAgain);
    EXPECT_EQ(Shows("Bo"), !c.fetchedAgain) << "the cached rows";
    EXPECT_EQ(Node(1).m_levelData->LeaderboardRefreshTimeStamp() > firstFetch, c.fetchedAgain);
    ClosePopup();

    OpenPopup(1);
    EXPECT_EQ(Fetches(), c.fetchesTwoSecondsLater)
        << "a fetch starts a new thirty seconds, a reopening from the cache does not";
    EXPECT_EQ(Shows("Cy"), c.fetchesTwoSecondsLater == 2u);
}

INSTANTIATE_TEST_SUITE_P(Map, BoardAge,
                         ::testing::Values(ReopenCase{"SoonAfter", 3.0f, false, 1u},
                                           ReopenCase{"JustUnderThirtySeconds", 29.9f, false, 2u},
                                           ReopenCase{"JustOverThirtySeconds", 30.02f, true, 2u},
                                           ReopenCase{"LongAfter", 45.0f, true, 2u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each level keeps its own time of fetching, and a new visit of the map
// forgets them all.
TEST_F(MapBoardCache, AFetchKeepsOnlyItsOwnLevelFreshAndOnlyForThisVisit) {
    OpenPopup(1);
    ClosePopup();
    OpenPopup(2);
    EXPECT_EQ(Fetches(), 2u) << "level 2 was never fetched";
    ClosePopup();
    ReturnFromLevel(1);
    ASSERT_TRUE(FramesUntilSettled());
    EXPECT_EQ(Node(1).m_levelData->LeaderboardRefreshTimeStamp(), 0.0f);
    OpenPopup(1);
    EXPECT_EQ(Fetches(), 3u) << "the map's nodes reset every level's time when the map starts";
}

}  // namespace
