#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingIndicator.h"
#include "game/save/GameSave.h"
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
    Frames(60);
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);

    manager().OnPause();
    EXPECT_TRUE(manager().Paused());
    Frames(600);  // ten real seconds
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);
    manager().OnUnpause();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    manager().OnContinue();
    Frames(60);
    EXPECT_EQ(manager().CurrentState(), GameManager::State::Prewarm);
    EXPECT_NEAR(manager().Timer(), 1.0f, 1e-4f);  // time before a continue still counts

    manager().StartGame();
    Frames(30);
    manager().OnLevelEnd();
    Frames(30);
    EXPECT_EQ(manager().CurrentState(), GameManager::State::LevelEnd);
    EXPECT_NEAR(manager().Timer(), 1.5f, 1e-4f);
}

TEST_F(GameManagerTest, CreationCountsARoundAndASecondManagerRemovesItself) {
    EXPECT_EQ(GameSave::GameRoundsPlayed(), 1);
    engine::Ref<GameObject> duplicate = GameObject::Create("Duplicate");
    duplicate->AddComponent<GameManager>();
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->name(), "GameManager");
    EXPECT_EQ(GameSave::GameRoundsPlayed(), 1);
}

TEST_F(GameManagerTest, SetLevelRemembersTheLevelAndStoresItsIndex) {
    auto& level = GameObject::Create("Level 4").AddComponent<LevelData>();
    level.Index = 4;
    level.LeaderboardID = "Level_4";
    GameManager::SetLevel(level);
    EXPECT_EQ(GameManager::CurrentLevel.Get(), &level);
    EXPECT_EQ(GameSave::GetLastOpenedLevelIndex(), 4);
}

TEST_F(GameManagerTest, TheLoadingIndicatorSpinsClockwise) {
    GameObject& spinner = GameObject::Create("Spinner");
    GameObject& image = GameObject::Create("Image", spinner.transform());
    image.transform().SetLocalEulerAngles({10, 20, 0});
    auto& indicator = spinner.AddComponent<LoadingIndicator>();
    indicator.m_indicator = image;
    Frames(6, 0.05f);  // 0.3 s: 129 degrees clockwise
    engine::Vector3 angles = image.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 0.01f);
    EXPECT_NEAR(angles.y, 20.0f, 0.01f);
    EXPECT_NEAR(angles.z, 360.0f - 129.0f, 0.01f);
    indicator.SetEnabled(false);
    EXPECT_FALSE(image.activeSelf());
}

}  // namespace
