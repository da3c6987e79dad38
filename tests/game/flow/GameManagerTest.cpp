/*
 * Drives a run's state and clock by hand, frame by frame, and checks what the finish leaves in the
 * save. The basic cases share one manager made in SetUp. The finish cases load a scene of their
 * own, since the outcome depends on the scene's name and on whether a level was chosen. A run
 * starts in Prewarm, counts time from StartGame, and stops counting on a pause, a continue or
 * OnLevelEnd; after a continue it needs StartGame again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/GameManager.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Time;

class GameManagerTest : public testsupport::GameFixture {
protected:
    GameManager& manager() { return *GameManager::Instance(); }

    void SetUp() override { GameObject::Create("GameManager").AddComponent<GameManager>(); }
};

TEST_F(GameManagerTest, TheTimerRunsOnlyWhileRacing) {
    Frames(30);
    EXPECT_EQ(manager().CurrentState(), GameManager::State::Prewarm);
    EXPECT_EQ(manager().Timer(), 0.0f);

    manager().StartGame();
    // Sixty frames at the default step make one second; the 30 frames before StartGame must not
    // show up in the sum.
    Frames(60);
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);

    manager().OnPause();
    EXPECT_TRUE(manager().Paused());
    Frames(600);  // ten real seconds
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);
    manager().OnUnpause();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A continue puts the run back to Prewarm with the clock kept, so these 60 frames add nothing
    // until the next StartGame.
    manager().OnContinue();
    Frames(60);
    EXPECT_EQ(manager().CurrentState(), GameManager::State::Prewarm);
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);  // time before a continue still counts

    manager().StartGame();
    Frames(30);
    // The 30 frames before this call add 0.5 s to the 1.0 s already held; the 30 after it must
    // leave the timer at 1.5 s.
    manager().OnLevelEnd();
    Frames(30);
    EXPECT_EQ(manager().CurrentState(), GameManager::State::LevelEnd);
    EXPECT_NEAR(manager().Timer(), 1.5f, 1e-4f);
}

TEST_F(GameManagerTest, CreationCountsARoundAndASecondManagerRemovesItself) {
    EXPECT_EQ(GameSave::GameRoundsPlayed(), 1);
    // Held by a Ref, which tests false once its object is destroyed; a plain reference could not
    // be checked after that.
    engine::Ref<GameObject> duplicate = GameObject::Create("Duplicate");
    duplicate->AddComponent<GameManager>();
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->name(), "GameManager");
    // Still one round: a duplicate that removes itself must not be counted.
    EXPECT_EQ(GameSave::GameRoundsPlayed(), 1);
}

// The kayak, the ghosts and the level objects read the run through its view,
// which never outlives it.
TEST_F(GameManagerTest, TheRaceViewIsTheScenesRunForAsLongAsItLives) {
    EXPECT_EQ(RaceState::Current(), &manager());
    GameObject::Create("Duplicate").AddComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(RaceState::Current(), &manager());

    engine::Object::Destroy(manager().gameObject());
    Frames(1);
    EXPECT_EQ(RaceState::Current(), nullptr);
    GameManager& next = GameObject::Create("Next").AddComponent<GameManager>();
    EXPECT_EQ(RaceState::Current(), &next);
}

TEST_F(GameManagerTest, SetLevelRemembersTheLevelAndStoresItsIndex) {
    auto& level = GameObject::Create("Level 4").AddComponent<LevelData>();
    level.Index = 4;
    level.LeaderboardID = "Level_4";
    GameManager::SetLevel(level);
    EXPECT_EQ(GameManager::CurrentLevel.Get(), &level);
    EXPECT_EQ(GameSave::GetLastOpenedLevelIndex(), 4);
}

// A run in a scene of its own, finished after exactly 1.5 s of racing.
class LevelEndTest : public testsupport::GameFixture {
protected:
    // The level 1 of the run, chosen on the map or not.
    LevelData& FinishRunIn(const std::string& scene, bool levelChosen, bool continueUsed) {
        engine.scenes().Register(scene, [continueUsed] {
            GameObject::Create("GameManager").AddComponent<GameManager>();
            GameObject::Create("Checkpoints").AddComponent<CheckpointManager>().ContinueUsed = continueUsed;
            GameObject::Create("Audio").AddComponent<AudioManager>().SFX.LevelFinish.Clip = "Finish";
        });
        engine.scenes().RequestLoad(scene);
        engine.scenes().LoadPending();
        // Created after the load, so that the level is not part of the scene being left.
        auto& level = GameObject::Create("Level 1").AddComponent<LevelData>();
        level.Index = 1;
        level.LeaderboardID = "Level_1";
        // CurrentLevel is static, so a choice made for an earlier row is cleared before this row
        // decides.
        GameManager::CurrentLevel = nullptr;
        if (levelChosen) {
            GameManager::SetLevel(level);
        }
        Frames(1);
        GameManager::Instance()->StartGame();
        // Six frames of 0.25 s give 1.5 s without rounding error, as 0.25 is exact in binary; the
        // frame before StartGame does not count.
        Frames(6, 0.25f);
        GameManager::Instance()->OnLevelEnd();
        return level;
    }
};

TEST_F(LevelEndTest, TheTimeIsSavedForTheChosenLevelOutsideTheTutorial) {
    struct Case {
        const char* scene;
        bool levelChosen;
        bool continueUsed;
        bool saved;
    };
    // A used continue does not keep the time from being saved; a run without a chosen level and a
    // run in the tutorial scene save nothing.
    const Case cases[] = {{"Level1", true, false, true},
                          {"Level2", true, true, true},
                          {"Level3", false, false, false},
                          {"Tutorial", true, false, false}};
    for (const Case& run : cases) {
        // The rows share one leaderboard ID, so a time left by one row would look like a save of
        // the next.
        store().DeleteAll();
        const LevelData& level = FinishRunIn(run.scene, run.levelChosen, run.continueUsed);
        EXPECT_EQ(LevelData::IsLevelCompleted(level), run.saved) << run.scene;
        // The score is stored in hundredths of a second, so 1.5 s becomes 150; -1 is the default
        // that shows no entry exists.
        EXPECT_EQ(store().GetInt(SaveKeys::Highscore("Level_1"), -1), run.saved ? 150 : -1) << run.scene;
        EXPECT_EQ(AudioManager::Instance()->LastPlayedClip(), "Finish") << run.scene;
    }
}

}  // namespace
