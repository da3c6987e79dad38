/*
 * Checks what a whole run reports, from the load of a level scene to its end: the start and end
 * events in the analytics file and the achievements the service received. Most tests end the run
 * by calling the manager after a set number of frames, while the last lets the autopilot paddle to
 * the finish. Reports depend on a level having been chosen, so the helpers set that before they
 * load the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/devtools/AutopilotDirector.h"
#include "game/devtools/LevelLauncher.h"
#include "game/flow/GameManager.h"
#include "game/progress/LevelLibrary.h"
#include "game/scenes/SceneController.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using ID = AchievementIDs::ID;
using Names = std::vector<std::string>;

// Runs in the real level scenes, finished by the run's own end.
class LevelRunReportsTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Map");
    }
    // A quit request outlives the test and would end a later loop that waits for one before its
    // first frame.
    void TearDown() override { engine::Application::ClearQuitRequest(); }

    // `scene` opened directly, as chosen on the map when `chosen` names a
    // level (nullptr: opened without the map), raced for `frames` frames and
    // finished.
    void Race(const std::string& scene, LevelData* chosen, int frames) {
        RaceState::CurrentLevel = chosen;
        SceneController::LoadScene(scene, LoadingStyle::Instant);
        Frames(2);
        ASSERT_EQ(ActiveScene(), scene);
        GameManager::Instance()->StartGame();
        Frames(frames);
        // Ends the run without reaching the finish line, so the frame count alone sets its length.
        GameManager::Instance()->OnLevelEnd();
        Frames(1);
    }
    void RaceLevel(int index, int frames = 30) {
        Race("Level" + std::to_string(index), LevelLibrary::GetLevelDataByIndex(index), frames);
    }
};

TEST_F(LevelRunReportsTest, LevelFiveTwiceReportsItsAchievementTwiceAndLevelTwoNothing) {
    RaceLevel(5);
    RaceLevel(2);
    RaceLevel(5);
    // Level 2 adds nothing between the two reports, yet it still sends its start and end events
    // below.
    EXPECT_EQ(achievements.Received(), (Names{Id(ID::JungleFever), Id(ID::JungleFever)}));
    EXPECT_EQ(Analytics(),
              (Names{"LevelStart", "LevelEnd", "LevelStart", "LevelEnd", "LevelStart", "LevelEnd"}));
}

// "Time" is the run's own clock, not the leaderboard's hundredths.
TEST_F(LevelRunReportsTest, TheLevelEndCarriesTheLevelAndTheRawRunTimer) {
    RaceLevel(3, 77);
    const float timer = GameManager::Instance()->Timer();
    const std::vector<nlohmann::json> events = testsupport::AnalyticsEvents(folder.path());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"ID", "Level_3"}}));
    EXPECT_EQ(events[1]["parameters"]["ID"], "Level_3");
    // The file holds a double; narrowed to a float again, it must equal the timer exactly.
    EXPECT_EQ(static_cast<float>(events[1]["parameters"]["Time"].get<double>()), timer);
    // The raw time in hundredths has a fraction, which the stored whole number cannot have. A run
    // length that fell on a whole hundredth would make this fail.
    EXPECT_NE(events[1]["parameters"]["Time"].get<double>() * 100.0,
              static_cast<double>(store().GetInt(SaveKeys::Highscore("Level_3"), 0)));
}

TEST_F(LevelRunReportsTest, TheTutorialAndALevelOpenedWithoutTheMapReportNothing) {
    // The tutorial stays silent even with a level chosen, and a level scene stays silent without
    // one.
    Race("Tutorial", LevelLibrary::GetLevelDataByIndex(1), 30);
    Race("Level1", nullptr, 30);
    EXPECT_TRUE(achievements.Received().empty());
    EXPECT_TRUE(Analytics().empty());
}

// As the headless executable plays it: the level launched after start-up,
// the autopilot paddling to the finish.
TEST_F(LevelRunReportsTest, AHeadlessRunWritesTheEventsOfItsRaceInOrder) {
    auto& launch = engine::GameObject::Create("LevelLaunch").AddComponent<LevelLauncher>();
    launch.m_level = 1;
    auto& director = engine::GameObject::Create("Autopilot").AddComponent<AutopilotDirector>();
    director.m_launch = launch;
    // At most 5400 frames, 90 seconds at 60 frames a second, so a boat that gets stuck cannot hang
    // the test.
    for (int frame = 0; frame < 60 * 90 && !engine::Application::IsQuitRequested(); ++frame) {
        Frames(1);
    }
    // The loop also ends at its frame limit, so this tells a finished race from one that ran out
    // of time.
    ASSERT_TRUE(director.Report().finished);
    const std::vector<nlohmann::json> events = testsupport::AnalyticsEvents(folder.path());
    ASSERT_EQ(Analytics(), (Names{"LevelStart", "LevelEnd"}));
    EXPECT_EQ(events[0]["seq"], 1);
    EXPECT_EQ(events[1]["seq"], 2);
    EXPECT_EQ(events[1]["parameters"]["ID"], "Level_1");
    EXPECT_NEAR(events[1]["parameters"]["Time"].get<double>(), director.Report().time, 0.01);
    // The first level's achievement arrives once, from a finish that no test code triggered
    // directly.
    EXPECT_EQ(achievements.Received(), Names{Id(ID::GettingStarted)});
}

}  // namespace
