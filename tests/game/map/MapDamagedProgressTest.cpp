#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/map/UI_MapHUD.h"
#include "game/ui/UI_Star.h"
#include "game/ui/UI_StarDisplay.h"
#include "tests/game/map/MapFixture.h"

namespace {

using engine::LogLevel;
using testsupport::MapFixture;

// Progress that no play leaves in the store, as a hand edit or a damaged
// file can: the map opens the nodes the unlock rules give, tells what is
// wrong in one line a kind, and goes on. Level 1's limits are 58, 45 and
// 38 seconds.
struct DamageCase {
    const char* name;
    std::vector<int> completed;  // "LevelCompleted" + index, for any index
    std::optional<int> lastUnlocked;
    std::map<std::string, int> bests;  // level id -> stored hundredths
    std::optional<int> lastOpened;
    std::set<int> open;  // the open nodes; all others locked
    int totalStars;
    std::vector<std::string> warnings;  // each in a warning of its own; no others
    std::vector<std::string> errors;    // each logged as an error, once
};

class DamagedProgress : public MapFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    void Store(const DamageCase& c) {
        for (int index : c.completed) {
            StoreCompleted(index);
        }
        if (c.lastUnlocked) {
            store().SetInt(SaveKeys::LastUnlockedLevel, *c.lastUnlocked);
        }
        for (const auto& [id, hundredths] : c.bests) {
            store().SetInt(SaveKeys::Highscore(id), hundredths);
        }
        if (c.lastOpened) {
            store().SetInt(SaveKeys::LastOpenedLevelIndex, *c.lastOpened);
        }
    }

    static size_t Mentions(const engine::LogCapture& log, const std::string& text, LogLevel level) {
        size_t count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.level == level && entry.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_P(DamagedProgress, OpensTheNodesTheRulesGiveAndSaysSoOnce) {
    const DamageCase& c = GetParam();
    Store(c);
    engine::LogCapture log;
    ArriveOnMap();
    Frames(60);

    for (int index = 1; index <= 15; ++index) {
        const Map_LevelNode& node = Node(index);
        const bool open = c.open.count(index) > 0;
        EXPECT_EQ(node.IsLocked(), !open) << "level " << index;
        EXPECT_EQ(LooksLocked(node), !open) << "level " << index;
        const int stars = node.m_levelData->Stars();
        EXPECT_LE(stars, 3) << "level " << index;
        EXPECT_EQ(node.m_star1->activeSelf(), stars >= 1) << "level " << index;
        EXPECT_EQ(node.m_star3->activeSelf(), stars >= 3) << "level " << index;
    }
    EXPECT_EQ(LevelLibrary::GetTotalStarCount(), c.totalStars);
    EXPECT_EQ(engine::Object::FindObjectOfType<UI_MapHUD>()->m_textStars->text(),
              std::to_string(c.totalStars));
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings.size());
    for (const std::string& warning : c.warnings) {
        EXPECT_EQ(Mentions(log, warning, LogLevel::Warning), 1u) << warning;
    }
    for (const std::string& error : c.errors) {
        EXPECT_EQ(Mentions(log, error, LogLevel::Error), 1u) << error;
    }
    EXPECT_EQ(CameraZ(), Node(1).transform().position().z)
        << "a level that is none leaves the camera at the first";
}

INSTANTIATE_TEST_SUITE_P(
    Map, DamagedProgress,
    ::testing::Values(
        DamageCase{"CompletedBeyondAGap",
                   {2, 5},
                   std::nullopt,
                   {},
                   std::nullopt,
                   {1},
                   0,
                   {"level 2 completed but not level 1"},
                   {}},
        DamageCase{"LastUnlockedBeyondTheList",
                   {1, 2},
                   99,
                   {},
                   std::nullopt,
                   {1, 2, 3},
                   0,
                   {"the last unlocked level is 99 of 15"},
                   {}},
        DamageCase{"LastUnlockedNegative",
                   {1},
                   -7,
                   {},
                   std::nullopt,
                   {1, 2},
                   0,
                   {"the last unlocked level is -7 of 15"},
                   {}},
        DamageCase{"BestTimesOfZeroAndBelow",
                   {1, 2},
                   3,
                   {{"Level_1", 0}, {"Level_2", -4500}},
                   std::nullopt,
                   {1, 2, 3},
                   0,
                   {"the best time of Level_1 is 0 or less; the best time of Level_2 is 0 or less"},
                   {}},
        // A hundredth of a second beats every limit: three stars, never more.
        DamageCase{"BestFasterThanAnyRun", {1}, 2, {{"Level_1", 1}}, std::nullopt, {1, 2}, 3, {}, {}},
        // Keys of levels the game does not have are never read; only the
        // camera's level is looked for, and not found.
        DamageCase{"UnknownLevels",
                   {0, 16, 99},
                   std::nullopt,
                   {{"Level_99", 100}, {"Level_0", 100}},
                   42,
                   {1},
                   0,
                   {},
                   {"Couldn't find Level Node with index 42"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A return from a level repairs what the unlock can: from a last unlocked
// level below the list, read as level 1, the map unlocks level 2.
TEST_F(MapFixture, AReturnOverANegativeLastUnlockedLevelUnlocksTheNextLevel) {
    StoreCompleted(1);
    store().SetInt(SaveKeys::LastUnlockedLevel, -7);
    ArriveOnMap();
    ReturnFromLevel(1);
    Seconds(1.5f);
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 2);
    EXPECT_FALSE(LooksLocked(Node(2)));
}

}  // namespace

// A stored best of 0 or less is no time: the level popup lights no star and
// its board shows no negative time for the player.
TEST_F(MapFixture, TheLevelPopupOverABestBelowZeroShowsNoTime) {
    StoreCompleted(1);
    store().SetInt(SaveKeys::LastUnlockedLevel, 2);
    StoreBest(1, -4500);
    ArriveOnMap();
    Tap(Node(1));
    Seconds(1.0f);
    const Popup_MapPrewarm& popup = *UI_Map::Instance()->PopupMapPrewarm();
    const UI_StarDisplay& stars = *popup.GetComponentInChildren<UI_StarDisplay>(true);
    for (const UI_Star* star : {stars.m_star01.Get(), stars.m_star02.Get(), stars.m_star03.Get()}) {
        EXPECT_FALSE(star->m_starAchieved->activeSelf());
    }
    const UI_Leaderboard& board = *popup.GetComponentInChildren<UI_LeaderboardMaster>(true)->m_lbGlobal;
    std::vector<std::string> playerTimes;
    for (const engine::Ref<UI_LeaderboardItem>& row : board.items()) {
        if (row->m_textName->text().find("You") != std::string::npos) {
            playerTimes.push_back(row->m_textScore->text());
        }
    }
    EXPECT_EQ(playerTimes, std::vector<std::string>{"---"}) << "the player's one row, without a time";
}
