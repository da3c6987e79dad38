#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/devtools/Autopilot.h"
#include "game/devtools/AutopilotDirector.h"
#include "game/devtools/LevelLauncher.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::GameObject;
using engine::Input;

// The developer and test launches in the real game from a fresh start.
class LaunchFlow : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        engine::Application::ClearQuitRequest();
        GameManager::CurrentLevel = nullptr;
    }

    // Created after start-up's scene as the game executable does.
    LevelLauncher& LaunchLevel(int level) {
        Launch();
        auto& launch = GameObject::Create("LevelLaunch").AddComponent<LevelLauncher>();
        launch.m_level = level;
        return launch;
    }
    void Tap() {
        Input::SetPointer(true, {900, 300});
        Frames(1);
        Input::SetPointer(false, {900, 300});
        Frames(1);
    }
    static int Strokes() {
        return Player::Instance()->gameObject().GetComponent<Autopilot>()->StrokesTaken();
    }
};

// As a designer testing a level expects: through the curtain to the level,
// which waits at its start, from the tutorial or from the map.
TEST_F(LaunchFlow, ALaunchedLevelOpensAfterStartUpAndWaitsAtItsStart) {
    for (const bool tutorialFinished : {false, true}) {
        SCOPED_TRACE(tutorialFinished ? "tutorial finished" : "fresh installation");
        store().DeleteAll();
        if (tutorialFinished) {
            store().SetInt(SaveKeys::Version, 2);
            store().SetInt(SaveKeys::TutorialFinished, 1);
        }
        LevelLauncher& launch = LaunchLevel(3);
        Frames(2);
        EXPECT_EQ(ActiveScene(), tutorialFinished ? "Map" : "Tutorial");
        EXPECT_FALSE(launch.Arrived());
        Seconds(1.2f);
        EXPECT_TRUE(launch.Arrived());
        EXPECT_EQ(ActiveScene(), "Level3");
        EXPECT_EQ(GameManager::CurrentLevel->Index, 3);
        EXPECT_EQ(GameSave::GetLastOpenedLevelIndex(), 3);
        Seconds(5.0f);
        EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Prewarm);
        EXPECT_EQ(GameManager::Instance()->Timer(), 0.0f);
        engine::Object::Destroy(launch.gameObject());
    }
}

TEST_F(LaunchFlow, ALevelThatDoesNotExistIsLoggedAndThePlayerStaysWhereStartUpWent) {
    engine::LogCapture log;
    LevelLauncher& launch = LaunchLevel(99);
    Seconds(2.0f);
    EXPECT_TRUE(launch.Failed());
    EXPECT_TRUE(log.Contains("There is no level 99 to play", engine::LogLevel::Error));
    EXPECT_EQ(ActiveScene(), "Tutorial");
}

// With a script pressing the buttons, the autopilot only paddles: it waits
// for the press, races, notes the finish without ending the game, and
// paddles again in the next run (a restart here).
TEST_F(LaunchFlow, AScriptedAutopilotPaddlesEveryRaceAndNeverEndsTheGame) {
    Launch();
    auto& director = GameObject::Create("Autopilot").AddComponent<AutopilotDirector>();
    director.m_drivesTheGame = false;
    Seconds(1.0f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Prewarm);
    EXPECT_EQ(Strokes(), 0);
    EXPECT_FALSE(director.Report().level.has_value());

    Tap();
    Seconds(2.0f);
    EXPECT_GT(Strokes(), 3);
    EXPECT_EQ(director.Report().level, 0);
    EXPECT_FALSE(director.Report().finished);
    GameManager::Instance()->OnLevelEnd();
    Seconds(1.0f);
    const AutopilotDirector::Result first = director.Report();
    EXPECT_TRUE(first.finished);
    EXPECT_NEAR(first.time, 2.0f, 0.05f);

    SceneController::Restart();
    Seconds(2.0f);
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Prewarm);
    EXPECT_EQ(Strokes(), 0);
    EXPECT_EQ(director.Report().time, first.time);  // the race that ran last
    Tap();
    Seconds(1.0f);
    EXPECT_GT(Strokes(), 1);
    EXPECT_FALSE(director.Report().finished);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

}  // namespace
