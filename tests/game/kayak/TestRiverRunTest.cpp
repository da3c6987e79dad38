/*
 * Plays the built test river as a whole, once drifting without a stroke and once steered by the
 * autopilot. The fixture builds the level and runs one step before the kayak and the game manager
 * are used; each test then starts the game itself.
 */
#include <gtest/gtest.h>

#include "content/levels/TestRiver.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::Vector3;

class TestRiverRun : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        content::TestRiver::Build();
        Steps(1);
        // A failed assertion in SetUp keeps the test body from running, so the tests can use both
        // instances without checking them.
        ASSERT_NE(Player::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
};

TEST_F(TestRiverRun, TheKayakFloatsAndDriftsDownstream) {
    GameManager::Instance()->StartGame();
    const Vector3 start = Player::Instance()->transform().position();
    Steps(250);  // five seconds without a stroke
    const Vector3 now = Player::Instance()->transform().position();
    EXPECT_GT(now.z - start.z, 1.0f);
    EXPECT_NEAR(now.y, 0.0f, 0.6f);
    EXPECT_TRUE(Player::Instance()->Floating->IsTouchingWater());
}

TEST_F(TestRiverRun, AutopilotPaddlesToTheFinish) {
    auto& pilot = Player::Instance()->gameObject().AddComponent<Autopilot>();
    pilot.m_line = content::TestRiver::CentreLine();
    GameManager::Instance()->StartGame();
    // The cap of 120 * 50 steps is 120 s of game time, so a kayak that gets stuck fails the
    // assertion below and does not loop forever.
    for (int step = 0;
         step < 120 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd; ++step) {
        Steps(1);
    }
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_GT(GameManager::Instance()->Timer(), 5.0f);
    EXPECT_LT(GameManager::Instance()->Timer(), 120.0f);
    EXPECT_GT(pilot.StrokesTaken(), 10);
}

}  // namespace
