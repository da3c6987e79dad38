/*
 * Checks how stored results turn into stars, locks and map progress. A time saved through
 * LevelData is read back as stars, as a total over the catalogue or as the lock on a later level.
 * The map's own unlock is a separate stored number that saving a result does not move, so the
 * tests take the map's step by hand after a save. The last test times a real run and checks when
 * its ghost is kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/GhostData.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelLibrary.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// Three levels with the limits 60, 50 and 45 seconds, on a fresh store.
class LevelLibraryTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The current level is static and outlives a test; one left by an earlier test must not
        // count as the level the map was reached from.
        GameManager::CurrentLevel = nullptr;
        GameObject& catalogue = GameObject::Create("Levels");
        auto& library = catalogue.AddComponent<LevelLibrary>();
        for (int index = 1; index <= 3; ++index) {
            auto& level = GameObject::Create("Level", catalogue.transform()).AddComponent<LevelData>();
            level.Index = index;
            level.LeaderboardID = "Level_" + std::to_string(index);
            level.StarLimit1 = 60.0f;
            level.StarLimit2 = 50.0f;
            level.StarLimit3 = 45.0f;
            library.Levels.push_back(level);
        }
    }

    // An index outside 1 to 3 gives the nearest level and not null, so a mistyped number here
    // would quietly test the wrong level.
    static LevelData& Level(int index) { return *LevelLibrary::GetLevelDataByIndex(index); }

    // What the map does when it comes back from a run of `level`.
    static void ReturnToMapFrom(LevelData& level) {
        // The level has to be set first: without a current level HasNewLevelUnlocked answers false
        // and nothing would be unlocked.
        GameManager::SetLevel(level);
        if (LevelData::HasNewLevelUnlocked()) {
            LevelData::UnlockNextInMap();
        }
    }
};

TEST_F(LevelLibraryTest, IndicesAreClampedToTheList) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {-4, 1}, {4, 3}, {99, 3}};
    for (const auto& [asked, got] : cases) {
        EXPECT_EQ(LevelLibrary::GetLevelDataByIndex(asked)->Index, got) << asked;
    }
    // The step back is clamped as well, so level 1 is its own predecessor.
    EXPECT_EQ(LevelLibrary::GetPreviousLevel(Level(1))->Index, 1);
    EXPECT_EQ(LevelLibrary::GetPreviousLevel(Level(3))->Index, 2);
}

TEST_F(LevelLibraryTest, StarsComeFromTheStoredBestAndATimeOnALimitEarnsThatStar) {
    // 45.01 misses the limit of 45 but meets 50 and 60, hence two stars. Zero and negative times
    // earn none, although they lie below every limit.
    const std::pair<float, int> cases[] = {{45.0f, 3}, {45.01f, 2}, {50.0f, 2}, {59.99f, 1},
                                           {60.0f, 1}, {60.01f, 0}, {0.0f, 0},  {-0.01f, 0}};
    for (const auto& [time, stars] : cases) {
        // Each case starts without a best, so none is judged by the time of the case before it.
        store().DeleteKey(SaveKeys::Highscore("Level_1"));
        LevelData::SaveLevelScore(Level(1), time);
        EXPECT_EQ(Level(1).Stars(), stars) << time;
    }
}

TEST_F(LevelLibraryTest, TheTotalAddsUpEveryLevelsStarsAfresh) {
    EXPECT_EQ(LevelLibrary::GetTotalStarCount(), 0);
    LevelData::SaveLevelScore(Level(1), 44.0f);
    LevelData::SaveLevelScore(Level(2), 55.0f);
    // 44 s meets all three limits and 55 s only the one of 60, so 3 + 1 = 4.
    EXPECT_EQ(LevelLibrary::GetTotalStarCount(), 4);
    LevelData::SaveLevelScore(Level(2), 48.5f);
    // Level 2 rises from one star to two, giving 3 + 2 = 5; adding the new result to the old total
    // would give 6.
    EXPECT_EQ(LevelLibrary::GetTotalStarCount(), 5);
}

TEST_F(LevelLibraryTest, AFreshInstallOpensOnlyTheWayToTheFirstFinish) {
    EXPECT_EQ(LevelData::GetLastUnlockedLevel()->Index, 1);
    EXPECT_FALSE(LevelData::IsLevelCompleted(Level(1)));
    EXPECT_TRUE(LevelData::IsLevelLocked(Level(2)));
    EXPECT_TRUE(LevelData::IsLevelLocked(Level(3)));

    LevelData::SaveLevelScore(Level(1), 70.0f);  // finished, but without a star
    // 70 s is over the loosest limit, yet it counts as completed: the finish opens level 2, not a
    // star.
    EXPECT_EQ(store().GetInt(SaveKeys::LevelCompleted(1)), 1);
    EXPECT_FALSE(LevelData::IsLevelLocked(Level(2)));
    EXPECT_TRUE(LevelData::IsLevelLocked(Level(3)));

    // A level two past the map's unlock stays locked even behind a completed one.
    LevelData::SaveLevelCompleted(Level(2));
    EXPECT_EQ(LevelData::GetLastUnlockedLevel()->Index, 1);
    EXPECT_TRUE(LevelData::IsLevelLocked(Level(3)));
}

TEST_F(LevelLibraryTest, TheMapUnlocksOneLevelPerFinishedVisit) {
    LevelData::SaveLevelCompleted(Level(1));
    EXPECT_FALSE(LevelData::HasNewLevelUnlocked()) << "the map was not reached from a level";

    ReturnToMapFrom(Level(1));
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 2);
    EXPECT_FALSE(LevelData::HasNewLevelUnlocked()) << "level 2 is not completed yet";

    // Level 1 was completed without a time and adds no star, so level 2 has to bring both.
    Level(3).StarRequirement = 2;
    LevelData::SaveLevelScore(Level(2), 55.0f);  // one star in all
    ReturnToMapFrom(Level(2));
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 2) << "the star gate holds level 3 back";

    LevelData::SaveLevelScore(Level(2), 49.0f);  // two stars now
    ReturnToMapFrom(Level(2));
    // The total of two equals the requirement of two, and that is enough.
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 3);

    LevelData::SaveLevelCompleted(Level(3));
    EXPECT_FALSE(LevelData::HasNewLevelUnlocked()) << "there is no level after the last";
    // Called without asking HasNewLevelUnlocked first, the step still must not push the unlock
    // past the last level.
    LevelData::UnlockNextInMap();
    EXPECT_EQ(store().GetInt(SaveKeys::LastUnlockedLevel), 3);
}

TEST_F(LevelLibraryTest, TheLocalGhostIsReplacedOnlyByAFasterRun) {
    auto& run = GameObject::Create("GameManager").AddComponent<GameManager>();
    Frames(1);
    run.StartGame();
    // Four steps of 0.25 s, which a float holds exactly, so no rounding error blurs the tie with a
    // best of 100.
    Frames(4, 0.25f);  // a run of exactly 1.00 s
    GhostData ghost;
    ghost.LevelID = "Level_1";
    ghost.Boat = "Kayak_Yellow";
    ghost.Frames.resize(1);

    // The stored best before the run, in hundredths; -1: none yet.
    const std::pair<int, bool> cases[] = {{-1, true}, {101, true}, {100, false}, {99, false}};
    for (const auto& [best, kept] : cases) {
        // Without the boat key no ghost is stored, so finding one after the call means that this
        // case wrote it.
        store().DeleteKey(SaveKeys::GhostBoat("Level_1"));
        if (best > 0) {
            store().SetInt(SaveKeys::Highscore("Level_1"), best);
        } else {
            store().DeleteKey(SaveKeys::Highscore("Level_1"));
        }
        // The run counts as 100 hundredths: it beats no best or 101, while a tie at 100 leaves the
        // ghost unwritten, as 99 does.
        Level(1).SetLocalGhostData(ghost);
        EXPECT_EQ(GameSave::GetLevelGhost("Level_1").has_value(), kept) << best;
    }
}

}  // namespace
