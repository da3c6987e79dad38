/*
 * Checks scene changes in the launched game: a restart behind the loading curtain, instant loads,
 * a load without a curtain and the wipe of all progress. Each test begins in the tutorial, asks
 * SceneController for a change and lets frames pass until the new scene can be examined.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SceneController.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::Object;
using engine::Time;

class SceneControl : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
    }
};

TEST_F(SceneControl, RestartWhilePausedRunsTheWholeCurtain) {
    GameManager::Instance()->OnPause();
    // The reference turns false once its object is destroyed, which shows when the old scene is
    // gone.
    engine::Ref<GameManager> before = GameManager::Instance();
    SceneController::Restart();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    engine::Ref<LoadingScreen> curtain = Object::FindObjectOfType<LoadingScreen>();
    ASSERT_TRUE(curtain);
    // The curtain's timeline: the old scene lives at 1.0 s, the new one is loaded by 1.2 s, and
    // the curtain is gone by 1.55 s.
    Seconds(1.0f);
    EXPECT_TRUE(before);  // still the old scene behind the closing curtain
    EXPECT_EQ(curtain->transform().position(), engine::Vector3(1000, 1000, 1000));
    Seconds(0.2f);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_TRUE(curtain);  // it survived the load it covers
    Seconds(0.35f);
    EXPECT_FALSE(curtain);
}

TEST_F(SceneControl, EveryLoadOfARunCountsARoundAndStartsAfresh) {
    const int rounds = GameSave::GameRoundsPlayed();
    // The old run gets a second on its clock, so Prewarm and a timer of 0 can only belong to a new
    // manager.
    GameManager::Instance()->StartGame();
    Seconds(1.0f);
    SceneController::LoadScene("Level1", LoadingStyle::Instant);
    Frames(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Prewarm);
    EXPECT_EQ(GameManager::Instance()->Timer(), 0.0f);
    EXPECT_EQ(GameSave::GameRoundsPlayed(), rounds + 1);
}

TEST_F(SceneControl, AMissingCurtainStillChangesTheScene) {
    // The prefab is replaced by one that adds no component, so the object made from it has no
    // LoadingScreen to run the change.
    engine.prefabs().Register("LoadingScreen", [](engine::GameObject&) {});
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Map");
}

// Without this, the tutorial after a wipe raced the ghost chosen before it.
TEST_F(SceneControl, WipingProgressForgetsTheChosenGhost) {
    GhostData ghost;
    ghost.LevelID = "Level_1";
    ghost.Frames.resize(3);
    Replay::Ghost = ghost;
    SceneController::WipeProgressAndRestart();
    EXPECT_FALSE(Replay::Ghost.has_value());
    Frames(3);
    ASSERT_EQ(ActiveScene(), "Tutorial");
    ASSERT_NE(GhostInitializer::Instance(), nullptr);
    EXPECT_TRUE(GhostInitializer::Instance()->Ghosts().empty());
}

}  // namespace
