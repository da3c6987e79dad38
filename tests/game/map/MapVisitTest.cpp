/*
 * Runs the map scene against a save store that the tests fill by hand, and checks what the player
 * would then see. Progress is written first, then ArriveOnMap or ReturnFromLevel lets the map read
 * it, then Frames or Seconds move game time on before nodes, gates, camera, light and popups are
 * inspected. The stored values therefore have to be in place before the arrival they are meant to
 * shape. Table-driven tests cover node states, gate looks and the review request, while the single
 * tests follow a sequence such as an unlock or a tap through its steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/visuals/SunAndSky.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/environment/VFX.h"
#include "game/ghost_data/GhostData.h"
#include "game/map/Button_Play.h"
#include "game/map/Map_StarGate.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/save/GameSave.h"
#include "game/scenes/LoadingScreen.h"
#include "game/ui/PopupManager.h"
#include "tests/game/map/MapFixture.h"

namespace {

using testsupport::MapFixture;

// Level 1's limits are 58, 45 and 38 seconds; level 2's 63, 49 and 41.
struct NodeCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<int> completed;
    int lastUnlocked;
    // A best of 4000 on level 1 is 40 seconds: within 58 and 45 but not 38, so two stars.
    std::map<int, int> bests;  // level -> hundredths
    bool cheatUnlock;
    std::set<int> open;        // the levels whose nodes are open; all others locked
    std::map<int, int> stars;  // level -> stars shown; all others none
};

class NodeStates : public MapFixture, public ::testing::WithParamInterface<NodeCase> {};

// Each row is checked against the whole map, so a node the row does not mention must be locked and
// a level without an entry must show no star.
TEST_P(NodeStates, FollowTheStoredProgress) {
    const NodeCase& row = GetParam();
    for (int level : row.completed) {
        StoreCompleted(level);
    }
    store().SetInt(SaveKeys::LastUnlockedLevel, row.lastUnlocked);
    for (const auto& [level, best] : row.bests) {
        StoreBest(level, best);
    }
    store().SetInt(SaveKeys::CheatUnlock, row.cheatUnlock ? 1 : 0);
    ArriveOnMap();

    // Fatal on purpose: the loop below looks up nodes 1 to 15 and would make no sense with another
    // number of them.
    ASSERT_EQ(MapManager::Instance()->LevelNodes().size(), 15u);
    for (int index = 1; index <= 15; ++index) {
        const Map_LevelNode& node = Node(index);
        const bool open = row.open.count(index) > 0;
        // IsLocked is the decision and LooksLocked the picture. They agree after a plain arrival,
        // but differ for a moment while a new level is being unlocked.
        EXPECT_EQ(node.IsLocked(), !open) << "level " << index;
        EXPECT_EQ(LooksLocked(node), !open) << "level " << index;
        EXPECT_EQ(node.m_levelText->text, std::to_string(index));
        // The row is const, so the map's operator[] cannot be used, and at() throws for a missing
        // level; hence the count first.
        const int stars = row.stars.count(index) > 0 ? row.stars.at(index) : 0;
        // Stars add up: two stars light the first and the second object and leave the third dark.
        EXPECT_EQ(node.m_star1->activeSelf(), stars >= 1) << "level " << index;
        EXPECT_EQ(node.m_star2->activeSelf(), stars >= 2) << "level " << index;
        EXPECT_EQ(node.m_star3->activeSelf(), stars >= 3) << "level " << index;
    }
}

std::set<int> AllLevels() {
    std::set<int> all;
    for (int index = 1; index <= 15; ++index) {
        all.insert(index);
    }
    return all;
}

// The two gate rows differ only in level 4's best. At 90 seconds it adds nothing and the sum stays
// 3+3+3 = 9; at 60 seconds it adds one star, which makes 10 and opens level 6. Both store 6 as the
// last unlocked level, so that value alone does not get past a gate. The cheat row has no bests,
// which shows that the cheat opens nodes without giving stars.
INSTANTIATE_TEST_SUITE_P(
    Map, NodeStates,
    ::testing::Values(
        NodeCase{"FreshInstall", {}, 0, {}, false, {1}, {}},
        NodeCase{"FirstLevelDone", {1}, 2, {{1, 4000}}, false, {1, 2}, {{1, 2}}},
        // A best exactly on a limit earns that star.
        NodeCase{"BestOnTheLimits", {1, 2}, 3, {{1, 3800}, {2, 4900}}, false, {1, 2, 3}, {{1, 3}, {2, 2}}},
        NodeCase{"SlowerThanEveryLimit", {1}, 2, {{1, 9000}}, false, {1, 2}, {}},
        // A level completed whose earlier ones are not: the rules alone decide.
        NodeCase{"ProgressWithAHole", {3}, 0, {{3, 5000}}, false, {1}, {{3, 2}}},
        // Five levels done with 9 stars stop at the first gate (10 stars).
        NodeCase{"HeldByTheFirstGate",
                 {1, 2, 3, 4, 5},
                 6,
                 {{1, 3000}, {2, 3000}, {3, 3000}, {4, 9000}, {5, 9000}},
                 false,
                 {1, 2, 3, 4, 5},
                 {{1, 3}, {2, 3}, {3, 3}}},
        NodeCase{"ThroughTheFirstGate",
                 {1, 2, 3, 4, 5},
                 6,
                 {{1, 3000}, {2, 3000}, {3, 3000}, {4, 6000}, {5, 9000}},
                 false,
                 {1, 2, 3, 4, 5, 6},
                 {{1, 3}, {2, 3}, {3, 3}, {4, 1}}},
        NodeCase{"CheatUnlockOpensEveryNode", {}, 0, {}, true, AllLevels(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels 3 and 5 are both missing, yet one warning is expected, and it names the first gap. The
// capture has to exist before the arrival, because the warning is written during it.
TEST_F(MapFixture, ProgressWithAHoleIsToldOnceAndAWholeOneNot) {
    StoreCompleted(1);
    StoreCompleted(2);
    StoreCompleted(4);
    StoreCompleted(6);
    engine::LogCapture log;
    ArriveOnMap();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("level 4 completed but not level 3", engine::LogLevel::Warning));
    // Both gaps must be filled: with only level 3 added, level 6 would still stand without level
    // 5.
    store().SetInt(SaveKeys::LevelCompleted(3), 1);
    store().SetInt(SaveKeys::LevelCompleted(5), 1);
    // Drops the first visit's warning, so the count below belongs to the return alone.
    log.Clear();
    ReturnFromLevel(6);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(MapFixture, GatesStandBeforeTheSnowAndTheVolcanoesAndWriteTheirRequirements) {
    ArriveOnMap();
    for (int index = 1; index <= 15; ++index) {
        const Map_LevelNode& node = Node(index);
        // Zero stands for a level without a gate, and the check below expects a gate object
        // exactly where the number is above zero.
        const int required = index == 6 ? 10 : index == 11 ? 22 : 0;
        EXPECT_EQ(node.m_levelData->StarRequirement, required) << "level " << index;
        EXPECT_EQ(static_cast<bool>(node.m_starGate), required > 0) << "level " << index;
    }
    const Map_StarGate& gate = *Node(6).m_starGate;
    EXPECT_EQ(gate.m_textAmount->text, "10");
    EXPECT_EQ(gate.m_notificationText->text, "You need 10 stars to continue");
    // The gate belongs to the node it bars and points back to the node before it, whose state also
    // decides whether the gate is broken.
    EXPECT_EQ(gate.m_prevLevelNode.Get(), &Node(5));
}

struct GateCase {
    const char* name;
    // When false, only levels 1 to 3 are completed, which leaves level 5 locked.
    bool previousOpen;
    int stars;
    bool broken;
};

class GateLooks : public MapFixture, public ::testing::WithParamInterface<GateCase> {};

// Ten stars are three levels at three stars and one at one.
TEST_P(GateLooks, AreBrokenOnlyWithTheLevelBeforeOpenAndTheStarsMet) {
    const GateCase& row = GetParam();
    // Five completed levels leave level 5 open in front of the gate; three do not reach it.
    const int levels = row.previousOpen ? 5 : 3;
    for (int level = 1; level <= levels; ++level) {
        StoreCompleted(level);
    }
    store().SetInt(SaveKeys::LastUnlockedLevel, levels);
    int owed = row.stars;
    // Hands the stars out in threes and then singly. For 10, levels 1 to 3 get 30 seconds and
    // level 4 gets 60; for 12, levels 1 to 4 get 30 seconds, though level 4 is not completed in
    // that row. A single star must not fall on level 1, where 60 seconds is over the 58 second
    // limit.
    for (int level = 1; level <= 5 && owed > 0; ++level) {
        StoreBest(level, owed >= 3 ? 3000 : 6000);
        owed -= owed >= 3 ? 3 : 1;
    }
    ArriveOnMap();
    const Map_StarGate& gate = *Node(6).m_starGate;
    EXPECT_EQ(gate.m_gateBroken->activeSelf(), row.broken);
    // Exactly one of the two pictures may be active, so the solid gate must be the opposite of the
    // broken one.
    EXPECT_NE(gate.m_gateSolid->activeSelf(), row.broken);
}

INSTANTIATE_TEST_SUITE_P(Map, GateLooks,
                         ::testing::Values(GateCase{"ShortOfStars", true, 9, false},
                                           GateCase{"StarsMet", true, 10, true},
                                           GateCase{"LevelBeforeLocked", false, 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The decision and the save come at once on the return, while the show follows later: the camera's
// target moves after 0.25 to 0.35 seconds, and the node changes its look with effect and sound
// within the second after that.
TEST_F(MapFixture, FinishingTheLastOpenLevelUnlocksTheNextOnceWithTheCameraGlidingToIt) {
    StoreCompleted(1);
    StoreBest(1, 3600);
    ArriveOnMap();
    // Kept as plain numbers, so that they stay usable after the return, when the nodes are looked
    // up anew.
    const float levelOneZ = Node(1).transform().position().z;
    const float levelTwoZ = Node(2).transform().position().z;

    ReturnFromLevel(1);
    Map_LevelNode& next = Node(2);
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 2);
    EXPECT_TRUE(LooksLocked(next));
    EXPECT_FALSE(next.IsLocked());  // decided open: it takes taps already
    EXPECT_EQ(CameraZ(), levelOneZ);
    // Together with the next wait this brackets the start of the glide: not yet at 0.25 seconds,
    // done by 0.35.
    Seconds(0.25f);
    EXPECT_EQ(Map_Camera::Instance()->TargetPosition().z, levelOneZ);
    Seconds(0.1f);
    EXPECT_EQ(Map_Camera::Instance()->TargetPosition().z, levelTwoZ);
    EXPECT_TRUE(LooksLocked(next));
    Seconds(1.0f);
    EXPECT_FALSE(LooksLocked(next));
    EXPECT_EQ(next.m_unlockVFX->PlayCount(), 1);
    EXPECT_EQ(AudioManager::Instance()->LastPlayedClip(), AudioManager::Instance()->SFX.UnlockLevel.Clip);
    Seconds(2.0f);
    EXPECT_NEAR(CameraZ(), levelTwoZ, 0.1f);

    // A second return from the same level must not repeat the show, because level 2 is already
    // stored as unlocked. The play count reads 0 here after 1 above, so it is counted afresh for
    // this visit.
    ReturnFromLevel(1);
    EXPECT_FALSE(LooksLocked(Node(2)));
    Seconds(1.5f);
    EXPECT_EQ(Node(2).m_unlockVFX->PlayCount(), 0);
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 2);
}

TEST_F(MapFixture, ALevelHeldBackByAGateShowsItsNoticeForFiveSeconds) {
    for (int level = 1; level <= 5; ++level) {
        StoreCompleted(level);
        // At 90 seconds a level these five bests stay short of the ten stars that level 6 asks
        // for.
        StoreBest(level, 9000);
    }
    store().SetInt(SaveKeys::LastUnlockedLevel, 5);
    ArriveOnMap();
    const Map_StarGate& gate = *Node(6).m_starGate;
    EXPECT_FALSE(gate.m_notification->activeSelf());

    ReturnFromLevel(5);
    // Looked up again after the return instead of using the reference from the first visit.
    const Map_StarGate& held = *Node(6).m_starGate;
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 5);
    EXPECT_TRUE(LooksLocked(Node(6)));
    EXPECT_TRUE(held.m_notification->activeSelf());
    // 4.9 seconds and then 0.2 more put the two checks on either side of the five second mark.
    Seconds(4.9f);
    EXPECT_TRUE(held.m_notification->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(held.m_notification->activeSelf());
}

TEST_F(MapFixture, WithTheLastLevelOpenAReturnLogsTheMissingNodeAndChangesNothing) {
    for (int level = 1; level <= 15; ++level) {
        StoreCompleted(level);
    }
    store().SetInt(SaveKeys::LastUnlockedLevel, 15);
    // No bests are stored, so without the cheat the gates at levels 6 and 11 would keep the later
    // nodes shut.
    store().SetInt(SaveKeys::CheatUnlock, 1);
    ArriveOnMap();
    // Started after the arrival, so the error about index 16 must come from the return, which
    // looks for the level after 15.
    engine::LogCapture log;
    ReturnFromLevel(15);
    EXPECT_TRUE(log.Contains("Couldn't find Level Node with index 16", engine::LogLevel::Error));
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 15);
}

// The comparison is exact, so the camera has to be placed on the node at the start and not still
// be gliding towards it.
TEST_F(MapFixture, TheCameraStartsOnTheLastOpenedLevel) {
    store().SetInt(SaveKeys::LastOpenedLevelIndex, 4);
    ArriveOnMap();
    EXPECT_EQ(CameraZ(), Node(4).transform().position().z);
}

// The light of the level the camera looks at, blended between two levels'.
TEST_F(MapFixture, TheLightFollowsTheCameraIntoEachLandscape) {
    store().SetInt(SaveKeys::LastOpenedLevelIndex, 12);
    ArriveOnMap();
    // Held by reference, so the checks after the camera's move read the new values without
    // fetching the settings again.
    const engine::RenderSettings& light = engine::RenderSettings::Current();
    const content::LandscapeLook& volcanic = content::LandscapeLookOf(content::LevelThemeType::Volcanic);
    EXPECT_EQ(light.fogColor, volcanic.sky);
    EXPECT_EQ(light.ambientGroundColor, volcanic.ambientGround);
    // SetPosition jumps without a glide, so a single frame is enough for the light to change from
    // level 12's landscape to level 1's.
    Map_Camera::Instance()->SetPosition(Node(1).transform().position());
    Frames(1);
    const content::LandscapeLook& jungle = content::LandscapeLookOf(content::LevelThemeType::Jungle);
    EXPECT_EQ(light.fogColor, jungle.sky);
    EXPECT_EQ(light.fogEndDistance, jungle.hazeEnd);
}

TEST_F(MapFixture, TheMapForgetsTheChosenGhost) {
    ArriveOnMap();
    // Set after the first arrival, so only the return can have cleared it. The optional must hold
    // a value before its LevelID is written.
    Replay::Ghost = GhostData{};
    Replay::Ghost->LevelID = "Level_3";
    ReturnFromLevel(3);
    EXPECT_FALSE(Replay::Ghost.has_value());
}

// The song counts game time on one visit of the map.
TEST_F(MapFixture, TheMenuSongIsReportedOnceAfterAHundredAndTenSeconds) {
    ArriveOnMap();
    engine::LogCapture log;
    // 109.9 seconds and then 0.2 more straddle the 110 second mark; the further minute gives a
    // repeated report the chance to appear.
    Seconds(109.9f);
    EXPECT_FALSE(MapManager::Instance()->SongReported());
    Seconds(0.2f);
    EXPECT_TRUE(MapManager::Instance()->SongReported());
    Seconds(60.0f);
    // Entries are counted one by one, since Contains would not tell one report from two.
    int reports = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        reports += entry.text.find("menu song") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

struct ReviewCase {
    const char* name;
    int rounds;
    // Blocks the request even with 30 rounds played, well over the limit.
    bool askedBefore;
    bool asks;
};

class ReviewRequest : public MapFixture, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequest, IsMadeOnceAfterMoreThanTenGames) {
    const ReviewCase& row = GetParam();
    store().SetInt(SaveKeys::GameRoundsPlayed, row.rounds);
    store().SetInt(SaveKeys::HasAskedForReview, row.askedBefore ? 1 : 0);
    // The request is made during the arrival, so the capture must already be running.
    engine::LogCapture log;
    ArriveOnMap();
    EXPECT_EQ(log.Contains("asking for a store review"), row.asks);
    // The flag must be set both by a request made now and by an earlier one; after ten rounds
    // without either it stays clear.
    EXPECT_EQ(GameSave::HasAskedForReview(), row.asks || row.askedBefore);
}

INSTANTIATE_TEST_SUITE_P(Map, ReviewRequest,
                         ::testing::Values(ReviewCase{"TenGames", 10, false, false},
                                           ReviewCase{"ElevenGames", 11, false, true},
                                           ReviewCase{"AskedBefore", 30, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using NodeTaps = MapFixture;

// Follows one tap from node to level: the tap picks the level and opens the popup, and only the
// popup's play button starts the loading.
TEST_F(NodeTaps, AnOpenNodeOpensItsLevelPopupWhosePlayLoadsItAndALockedOneDoesNothing) {
    StoreCompleted(1);
    store().SetInt(SaveKeys::LastUnlockedLevel, 2);
    ArriveOnMap();
    Tap(Node(3));
    // Long enough for a wrongly started load to show, since the same wait at the end of this test
    // suffices to reach Level2.
    Seconds(1.5f);
    EXPECT_FALSE(MapManager::IsScreenBusy());
    EXPECT_FALSE(RaceState::CurrentLevel);

    Tap(Node(2));
    // Fatal because the next line dereferences the level.
    ASSERT_TRUE(RaceState::CurrentLevel);
    EXPECT_EQ(RaceState::CurrentLevel->Index, 2);
    EXPECT_EQ(store().GetInt(SaveKeys::LastOpenedLevelIndex), 2);
    UI_Map& ui = *UI_Map::Instance();
    EXPECT_TRUE(MapManager::IsScreenBusy());
    EXPECT_EQ(ui.SelectedLevel(), &Node(2));
    EXPECT_EQ(ui.PopupMapPrewarm()->m_topicText->text(), "LEVEL 2");
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Map") << "the popup waits for its play button";

    Tap(Node(1));
    EXPECT_EQ(ui.SelectedLevel(), &Node(2)) << "a node under an open popup ignores the finger";
    // Raises the button's click directly, without a finger, so the result does not depend on where
    // the popup lies on the screen.
    ui.PopupMapPrewarm()->m_buttonPlay->GetComponent<engine::Button>()->onClick.Raise();
    // The loading screen exists right after the click, while the scene itself changes only after
    // some time.
    EXPECT_NE(engine::Object::FindObjectOfType<LoadingScreen>(), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Level2");
}

TEST_F(NodeTaps, ClosingTheLevelPopupEmptiesTheStackAtOnce) {
    ArriveOnMap();
    Tap(Node(1));
    UI_Map& ui = *UI_Map::Instance();
    ASSERT_TRUE(ui.IsPopupOpen());
    Seconds(1.0f);
    ui.PopupManager()->CloseTopPopup();
    // The stack must be empty before the clip has ended, so IsPopupOpen cannot be used to tell
    // whether the popup is still visible.
    EXPECT_FALSE(ui.IsPopupOpen()) << "while its leaving clip still plays";
    Seconds(1.0f);
    Tap(Node(1));
    EXPECT_TRUE(ui.IsPopupOpen());
}

}  // namespace
