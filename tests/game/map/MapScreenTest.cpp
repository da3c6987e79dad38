/*
 * Plays the real map scene with taps, button clicks and raised events, and checks what the HUD and
 * the level popup show in response. A test writes its coins, best times, ghost or hint counters to
 * the store before it arrives on the map, then acts and reads the widgets. Several checks follow
 * an action without a frame in between, so they also require that the change happens within the
 * call itself. Where a popup is closed or reopened, a second of game time passes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ghost_data/GhostData.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/map/Button_Play.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/map/UI_MapHUD.h"
#include "game/map/UI_RacingGhosts.h"
#include "game/progress/ResourceManager.h"
#include "game/save/GameSave.h"
#include "game/ui/PopupCloseButton.h"
#include "tests/game/map/MapFixture.h"

namespace {

using testsupport::MapFixture;

// The map's HUD and screen on the real map scene and store.
class MapScreen : public MapFixture {
protected:
    // Looked up anew on each call and dereferenced unchecked, so the map has to be open before the
    // coins are read.
    static const engine::Text& Coins() { return *engine::Object::FindObjectOfType<UI_MapHUD>()->m_textCoins; }
    static int ShownCoins() { return std::stoi(Coins().text()); }

    // The coins shown in each of the next `frames` frames.
    std::vector<int> CountOver(int frames) {
        std::vector<int> shown;
        // The frame runs before the reading, so element 0 is the number after one frame, not the
        // number at the call.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(ShownCoins());
        }
        return shown;
    }
};

struct CountCase {
    const char* name;
    int stored;
    // The sign picks the call: a negative change goes to DeductCoins, which is given the amount as
    // a positive number.
    int change;  // added, or taken when negative
};

class CoinCount : public MapScreen, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCount, RunsStepByStepOverHalfASecondAndEndsOnTheBalance) {
    const CountCase& c = GetParam();
    store().SetInt(SaveKeys::CoinCount, c.stored);
    ArriveOnMap();
    ASSERT_EQ(ShownCoins(), c.stored);
    if (c.change > 0) {
        ResourceManager::AddCoins(c.change);
    } else {
        ResourceManager::DeductCoins(-c.change);
    }
    EXPECT_EQ(ShownCoins(), c.stored) << "the first step, in the frame of the change, shows the old balance";
    // These 40 frames have to outlast kCountSeconds, or the last check would read a number still
    // on its way.
    const std::vector<int> shown = CountOver(40);
    const int target = c.stored + c.change;
    // kCountSeconds / kFrame is the length of the count in frames, and half of that is its middle.
    // One is taken off because element 0 already stands for the first frame.
    const int halfway = shown[static_cast<size_t>(UI_MapHUD::kCountSeconds / kFrame / 2.0f) - 1];
    EXPECT_GT(std::abs(halfway - c.stored), 0) << "moving at a quarter second";
    EXPECT_GT(std::abs(target - halfway), 0) << "not there yet at a quarter second";
    // Multiplying by the sign of the change lets one pair of bounds serve both directions: each
    // step must lie between 0 and the size of the change. Counting down by 350, a step from 480 to
    // 460 is -20 times -1, so 20, which passes; a step back up would be negative and fail.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE((shown[i] - shown[i - 1]) * (c.change > 0 ? 1 : -1), std::abs(c.change)) << "monotonic";
        EXPECT_GE((shown[i] - shown[i - 1]) * (c.change > 0 ? 1 : -1), 0) << "monotonic";
    }
    EXPECT_EQ(shown.back(), target);
}

INSTANTIATE_TEST_SUITE_P(Map, CoinCount,
                         ::testing::Values(CountCase{"AnAdsCoinsCountUp", 100, 20},
                                           CountCase{"SpendingCountsDown", 500, -350}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScreen, TwoChangesInQuickSuccessionEndOnTheFinalBalance) {
    store().SetInt(SaveKeys::CoinCount, 100);
    ArriveOnMap();
    ResourceManager::AddCoins(20);
    Frames(10);
    // Read right before the second change with no frame in between, so any jump in the number
    // would come from the change itself.
    const int shownAtSecond = ShownCoins();
    ResourceManager::AddCoins(300);
    EXPECT_EQ(ShownCoins(), shownAtSecond) << "the second count starts from the number shown";
    Frames(40);
    // 100 + 20 + 300: the second count aims at the stored balance, not at the number it started
    // from plus 300.
    EXPECT_EQ(ShownCoins(), 420);
}

TEST_F(MapScreen, TheStarCountIsTheTotalWhenTheMapStarts) {
    // Bests are stored in hundredths, so this is 30 seconds, and the next is 35. They must be in
    // the store before the map starts, when the HUD takes its total.
    StoreBest(1, 3000);
    StoreBest(2, 3500);
    ArriveOnMap();
    const engine::Text& stars = *engine::Object::FindObjectOfType<UI_MapHUD>()->m_textStars;
    EXPECT_EQ(stars.text(), std::to_string(LevelLibrary::GetTotalStarCount()));
    // Without this, a label and a total that were both 0 would agree and prove nothing.
    EXPECT_NE(stars.text(), "0");
}

TEST_F(MapScreen, TheLevelPopupHidesTheBoatShopButtonAndItsCloseButtonShowsItAgain) {
    ArriveOnMap();
    UI_Map& ui = *UI_Map::Instance();
    // Checked first, so that the hidden button below is known to be the popup's doing.
    ASSERT_TRUE(ui.m_buttonBoats->activeSelf());
    Tap(Node(1));
    ASSERT_TRUE(ui.IsPopupOpen());
    EXPECT_FALSE(ui.m_buttonBoats->activeSelf());
    Seconds(1.0f);
    const auto* close = ui.PopupMapPrewarm()->GetComponentInChildren<PopupCloseButton>(true);
    ASSERT_NE(close, nullptr);
    // Raising the event runs the button's listeners directly, without a pointer. The popup must
    // count as closed and the boat button be back before the next frame.
    close->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(ui.IsPopupOpen());
    EXPECT_TRUE(ui.m_buttonBoats->activeSelf());
}

// The level popup names the ghosts that will race: offline, the own best
// alone (no rival to fetch); its chip drops it for this visit, and the next
// opening offers it again.
TEST_F(MapScreen, TheLevelPopupOffersTheOwnBestToRaceAndItsChipDropsIt) {
    GhostData ghost;
    ghost.LevelID = "Level_1";
    ghost.Boat = "Kayak_Yellow";
    // The test looks at whether the ghost is offered, not at how it moves, so three default frames
    // are enough.
    ghost.Frames.resize(3);
    GameSave::SaveLevelGhost(ghost);
    ArriveOnMap();
    UI_Map& ui = *UI_Map::Instance();
    Tap(Node(1));
    ASSERT_TRUE(ui.IsPopupOpen());
    Seconds(1.0f);
    const UI_RacingGhosts* ghosts = ui.PopupMapPrewarm()->GetComponentInChildren<UI_RacingGhosts>(true);
    ASSERT_NE(ghosts, nullptr);
    EXPECT_TRUE(ghosts->m_ownBest->activeInHierarchy());
    EXPECT_FALSE(ghosts->m_rival->activeSelf()) << "offline: no rival";
    EXPECT_FALSE(ghosts->m_rivalOff->activeSelf()) << "offline: nothing to switch on";
    ghosts->m_ownBest->GetComponent<engine::Button>()->onClick.Raise();
    // The choice is kept in a static flag outside the popup, which is why the fixture resets it
    // after each test.
    EXPECT_TRUE(Replay::OwnBestDropped);
    EXPECT_FALSE(ghosts->m_ownBest->activeSelf());
    EXPECT_FALSE(ghosts->m_caption->activeSelf()) << "no ghost left to race";
    ui.PopupMapPrewarm()
        ->GetComponentInChildren<PopupCloseButton>(true)
        ->GetComponent<engine::Button>()
        ->onClick.Raise();
    ASSERT_FALSE(ui.IsPopupOpen());
    // Gives the closed popup time to leave the screen, so that the next tap reaches the node.
    Seconds(1.0f);
    Tap(Node(1));
    ASSERT_TRUE(ui.IsPopupOpen());
    EXPECT_FALSE(Replay::OwnBestDropped);
    // The pointer was taken at the first opening, so this also relies on the popup's objects
    // outliving a close.
    EXPECT_TRUE(ghosts->m_ownBest->activeInHierarchy());
}

// The play button greys while a row's ghost is fetched and is usable again
// when that fails; a fetched ghost loads the selected level.
TEST_F(MapScreen, TheLeaderboardsGhostFetchSteersPlayAndStartsTheLevel) {
    ArriveOnMap();
    Tap(Node(1));
    const Button_Play& play = *UI_Map::Instance()->PopupMapPrewarm()->m_buttonPlay;
    ASSERT_FALSE(play.m_contentDisabled->activeSelf());
    // The board's events are raised by hand, so the button's reaction is tested without a real
    // fetch.
    UI_Leaderboard::OnGhostRequested.Raise();
    EXPECT_TRUE(play.m_contentDisabled->activeSelf());
    UI_Leaderboard::OnGhostFailed.Raise();
    EXPECT_FALSE(play.m_contentDisabled->activeSelf());
    EXPECT_EQ(ActiveScene(), "Map");
    // The event carries the level to load, here the one whose popup is open.
    UI_Leaderboard::OnGhostReady.Raise(*Node(1).m_levelData);
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Level1");
}

struct HintCase {
    const char* name;
    int opened;          // the stored count before this opening
    bool challenged;     // the player has raced a ghost
    bool friendsOpened;  // the player has opened the friends board
    bool challengeShown;
    bool friendsShown;
};

class PopupHints : public MapScreen, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PopupHints, TheSecondAndThirdOpeningsHintOnlyAtWhatIsNotYetDone) {
    const HintCase& c = GetParam();
    // For a first opening the key is left out of the store altogether, not written as 0.
    if (c.opened > 0) {
        store().SetInt(SaveKeys::MapPrewarmTimesOpened, c.opened);
    }
    store().SetInt(SaveKeys::HasChallengedAnotherPlayer, c.challenged ? 1 : 0);
    store().SetInt(SaveKeys::HasOpenedFriendsList, c.friendsOpened ? 1 : 0);
    ArriveOnMap();
    Tap(Node(1));
    const Popup_MapPrewarm& popup = *UI_Map::Instance()->PopupMapPrewarm();
    EXPECT_EQ(popup.m_tutorialChallenge->activeSelf(), c.challengeShown);
    EXPECT_EQ(popup.m_tutorialPlayWithFriends->activeSelf(), c.friendsShown);
    // A missing count is taken as 1, so the first opening stores 2. The stored number is thus that
    // of the opening to come: 2 before the second, which leaves 3.
    EXPECT_EQ(store().GetInt(SaveKeys::MapPrewarmTimesOpened), (c.opened > 0 ? c.opened : 1) + 1);
}

// Each hint has one opening and one flag of its own: 2 shows the challenge unless a ghost was
// raced, 3 shows the friends hint unless that board was opened, and 4 shows neither.
INSTANTIATE_TEST_SUITE_P(
    Map, PopupHints,
    ::testing::Values(HintCase{"FirstOpeningNone", 0, false, false, false, false},
                      HintCase{"SecondChallenge", 2, false, false, true, false},
                      HintCase{"SecondAfterRacingAGhostNone", 2, true, false, false, false},
                      HintCase{"ThirdFriends", 3, false, false, false, true},
                      HintCase{"ThirdAfterTheFriendsBoardNone", 3, false, true, false, false},
                      HintCase{"FourthNone", 4, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScreen, TheHintsGoOnceThePlayerDoesWhatTheySuggest) {
    // A stored 2 makes this the second opening, the one that shows the challenge hint.
    store().SetInt(SaveKeys::MapPrewarmTimesOpened, 2);
    ArriveOnMap();
    Tap(Node(1));
    const Popup_MapPrewarm& popup = *UI_Map::Instance()->PopupMapPrewarm();
    ASSERT_TRUE(popup.m_tutorialChallenge->activeSelf());
    // Stands in for the player choosing a ghost on the board; the hint has to go during the event,
    // as no frame follows before the check.
    UI_LeaderboardItem::OnGhostChosen.Raise();
    EXPECT_FALSE(popup.m_tutorialChallenge->activeSelf());
}

}  // namespace
