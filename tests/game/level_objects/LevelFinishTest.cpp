/*
 * Runs the kayak over a finish line and checks what follows: the run ends, the flag celebrates
 * once, and a missing flag or GameManager is logged without stopping the rest. SetUp builds only
 * the line, so a test that wants a flag calls Flag() before it takes its first step. Crossing is
 * done with Teleport, which moves the kayak and steps once so that the trigger notices it. The
 * last tests look at the flag alone, at its waving cloth and its muting.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Cloth.h"
#include "game/flow/GameManager.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::Vector3;

// A finish line across the river at z = 10, with its flag beside it.
class LevelFinishTest : public testsupport::LevelObjectFixture {
protected:
    void SetUp() override {
        engine::GameObject& line = engine::GameObject::Create("Finish");
        line.transform().SetPosition({0, 0, 10});
        TriggerVolume<engine::BoxCollider>(line).SetSize({10, 4, 1});
        finish = &line.AddComponent<Trigger_LevelFinish>();
    }

    FinishFlag& Flag() {
        engine::GameObject& pole = engine::GameObject::Create("Flag");
        // The cloth is in place as a child before FinishFlag is added, so a search of the children
        // finds it from the component's first moment.
        engine::GameObject::Create("Cloth", pole.transform()).AddComponent<engine::Cloth>();
        auto& flag = pole.AddComponent<FinishFlag>();
        flag.m_hideOnFinish.push_back(engine::GameObject::Create("Countdown"));
        return flag;
    }

    Trigger_LevelFinish* finish = nullptr;
};

TEST_F(LevelFinishTest, CrossingTheLineEndsTheRunAndTheFlagCelebratesOnce) {
    FinishFlag& flag = Flag();
    FreeKayak({0, 0, 0});
    Race();
    engine::GameObject& countdown = *flag.m_hideOnFinish[0];
    EXPECT_TRUE(flag.TickTockPlaying());
    Teleport({0, 0, 10});
    EXPECT_TRUE(finish->Used());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_FALSE(countdown.activeSelf());
    EXPECT_TRUE(flag.FinishParticlesPlaying());
    EXPECT_FALSE(flag.TickTockPlaying());

    // The countdown is shown again by hand because a second celebration would hide it; if it is
    // still active after the next crossing, the flag reacted only to the first.
    countdown.SetActive(true);
    // The kayak has to leave the volume first, otherwise the next Teleport would not be a new
    // entry.
    Teleport({0, 0, 0});
    Teleport({0, 0, 10});  // pushed back and across again
    EXPECT_TRUE(countdown.activeSelf());
}

TEST_F(LevelFinishTest, WithoutAFlagTheFinishStillEndsTheRun) {
    engine::LogCapture log;
    FreeKayak({0, 0, 0});
    Race();
    Teleport({0, 0, 10});
    EXPECT_TRUE(log.Contains("found no finish flag", engine::LogLevel::Warning));
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
}

TEST_F(LevelFinishTest, WithoutARunTheCrossingIsLoggedAndTheFlagStillCelebrates) {
    FinishFlag& flag = Flag();
    FreeKayak({0, 0, 0});
    engine::Object::Destroy(GameManager::Instance()->gameObject());
    // The removal gets a step to take effect before the log is captured, so the error found below
    // comes from the crossing.
    Steps(1);
    engine::LogCapture log;
    Teleport({0, 0, 10});
    EXPECT_TRUE(log.Contains("there is no level run to end", engine::LogLevel::Error));
    EXPECT_TRUE(finish->Used());
    EXPECT_TRUE(flag.FinishParticlesPlaying());
}

// A gust curve rising from 0 to 1 over a 1-second cycle, then starting again.
TEST_F(LevelFinishTest, TheFlagWavesInGustsFollowingItsCurve) {
    FinishFlag& flag = Flag();
    flag.m_waveForce = 10.0f;
    flag.m_waveTime = 1.0f;
    flag.m_waveForceCurve = [](float t) {
        return t;
    };
    engine::Cloth& cloth = *flag.GetComponentInChildren<engine::Cloth>();
    // The first step starts the flag and the other 25 make 0.5 s, where the curve gives 0.5 and
    // the force 10 * 0.5 = 5. One step changes the force by 0.2, so the tolerance of 0.3 allows
    // for one step of difference.
    Steps(26);
    EXPECT_NEAR(cloth.externalAcceleration.z, 5.0f, 0.3f);
    EXPECT_EQ(cloth.externalAcceleration.x, 0.0f);
    // Fifty steps are one full cycle, so the force is 5 again; a curve read on without starting
    // over would give 15.
    Steps(50);
    EXPECT_NEAR(cloth.externalAcceleration.z, 5.0f, 0.3f);
}

TEST_F(LevelFinishTest, TheFlagsSoundFollowsTheSoundEffectMute) {
    FinishFlag& flag = Flag();
    AudioManager& audio = Audio();
    audio.SetSFXMuted(true);
    EXPECT_TRUE(flag.AudioMuted());
    audio.SetSFXMuted(false);
    EXPECT_FALSE(flag.AudioMuted());
}

}  // namespace
