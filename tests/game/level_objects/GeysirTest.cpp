/*
 * Runs a geyser through its cycle of wait, warning, burst and rest, and checks what the burst does
 * to the kayak and when it starts. SetUp shortens the cycle; UntilBurst and BurstLength step
 * through it and return the steps they took, which at 0.02 s each give the times. Their order
 * matters: BurstLength counts from wherever the burst is now, and UntilBurst returns 0 while one
 * is still playing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level_objects/Geysir.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::Vector3;

// A geyser at the origin that warns after 0.2 s, bursts 0.2 s later for
// 0.3 s, and rests 0.5 s.
class GeysirTest : public testsupport::LevelObjectFixture {
protected:
    void SetUp() override {
        geysir = &engine::GameObject::Create("Geysir").AddComponent<Geysir>();
        geysir->m_sequence = {0.2f, 0.2f, 0.5f};
        geysir->m_blowTime = 0.3f;
        geysir->m_preBurstVFX = Effect();
        geysir->m_burstVFX = Effect();
    }

    // Steps until the burst starts; returns the steps taken.
    int UntilBurst() {
        int steps = 0;
        // The limit of 500 steps, 10 s, ends the wait when no burst comes; the count is then 500.
        while (!geysir->m_burstVFX->IsPlaying() && steps < 500) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    int BurstLength() {
        int steps = 0;
        while (geysir->m_burstVFX->IsPlaying() && steps < 500) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    Geysir* geysir = nullptr;
};

TEST_F(GeysirTest, InRangeTheBurstLiftsTheKayakAndBrakesItHorizontally) {
    geysir->m_blowForce = 20.0f;
    geysir->m_slowDownMultiplier = 0.5f;
    FreeKayak({0, 0, 2});
    UntilBurst();  // the first pass has run
    Body().SetVelocity({4, 0, -4});
    Steps(1);  // its lift acts, then the second pass brakes
    const Vector3 v = Body().velocity();
    // 20 x 0.02 = 0.4 over the mass: one pass of lift, since the second pass's force has not acted
    // yet. The slow-down of 0.5 halves 4 to 2.
    EXPECT_NEAR(v.y, geysir->m_blowForce * 0.02f / Body().mass(), 1e-4f);
    EXPECT_NEAR(v.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, -2.0f, 1e-4f);
}

// Slow-down 1 cancels the horizontal velocity in every pass, never the vertical.
TEST_F(GeysirTest, AFullSlowDownStopsTheKayakButLeavesItsFall) {
    geysir->m_slowDownMultiplier = 1.0f;
    FreeKayak({1, 0, 1});
    UntilBurst();
    for (int pass = 0; pass < 3; ++pass) {
        // Set anew each time, so every pass has to stop the kayak by itself.
        Body().SetVelocity({3, -1, 2});
        Steps(1);
        const Vector3 v = Body().velocity();
        EXPECT_NEAR(v.x, 0.0f, 1e-5f);
        EXPECT_NEAR(v.z, 0.0f, 1e-5f);
        EXPECT_NEAR(v.y, -1.0f, 1e-5f);
    }
}

// Range is strictly less than m_areaOfEffect, whatever the direction.
TEST_F(GeysirTest, AKayakExactlyAtTheRadiusIsOutOfRange) {
    struct Case {
        Vector3 at;
        bool inRange;
    };
    // With a radius of 3, (0, 3, 0) shows that height counts too, and (2, 2, 0) lies inside at
    // about 2.83.
    const Case cases[] = {{{0, 0, 3}, false}, {{0, 3, 0}, false}, {{0, 0, 2.99f}, true}, {{2, 2, 0}, true}};
    FreeKayak(cases[0].at);
    Body().SetKinematic(true);  // placed exactly, moved by nothing
    for (const Case& c : cases) {
        Teleport(c.at);
        EXPECT_EQ(geysir->PlayerIsInArea(), c.inRange) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST_F(GeysirTest, AKayakOutOfRangeIsUntouchedAndTheBurstKeepsItsLength) {
    geysir->m_blowForce = 20.0f;
    // Both effects are strong enough to be seen: a pass in range would lift the kayak and stop its
    // drift.
    geysir->m_slowDownMultiplier = 1.0f;
    FreeKayak({0, 0, 3});
    Body().SetVelocity({0, 0, 1});  // drifting away from the geyser
    UntilBurst();
    const int outOfRange = BurstLength();
    const Vector3 untouched = Body().velocity();
    EXPECT_NEAR(untouched.y, 0.0f, 1e-5f);
    EXPECT_NEAR(untouched.z, 1.0f, 1e-5f);

    Body().SetVelocity(Vector3::zero);
    Teleport({0, 0, 1});
    UntilBurst();
    EXPECT_EQ(BurstLength(), outOfRange);
    EXPECT_NEAR(outOfRange * 0.02f, geysir->m_blowTime, 0.05f);
}

TEST_F(GeysirTest, AKayakEnteringRangeMidBurstIsLiftedFromTheNextPassOn) {
    geysir->m_blowForce = 20.0f;
    FreeKayak({0, 0, 5});
    UntilBurst();
    Steps(3);
    EXPECT_EQ(Body().velocity().y, 0.0f);
    Teleport({0, 0, 1});
    // One step for a pass to notice the kayak and one for its lift to act; the burst of about 15
    // steps is still running.
    Steps(2);
    EXPECT_GT(Body().velocity().y, 0.0f);
}

TEST_F(GeysirTest, TheCycleRepeatsWithItsWarningAndSound) {
    FreeKayak({0, 0, 10});
    Audio().SetSFXMuted(true);
    const int firstWait = UntilBurst();
    EXPECT_EQ(geysir->m_preBurstVFX->PlayCount(), 1);
    EXPECT_EQ(geysir->BurstAudioStarts(), 1);
    EXPECT_TRUE(geysir->BurstAudioMuted());
    BurstLength();
    const int nextWait = UntilBurst();
    EXPECT_EQ(geysir->m_burstVFX->PlayCount(), 2);
    EXPECT_EQ(geysir->BurstAudioStarts(), 2);
    // The second wait includes the rest: 0.9 s, about 45 steps, against 0.4 s and about 20 for the
    // first.
    EXPECT_NEAR(nextWait * 0.02f, 0.5f + 0.2f + 0.2f, 0.07f);
    EXPECT_NEAR(firstWait * 0.02f, 0.2f + 0.2f, 0.07f);
}

TEST_F(GeysirTest, ThePausedGameFreezesTheCycle) {
    FreeKayak({0, 0, 10});
    engine::Time::SetTimeScale(0.0f);
    // At normal speed 100 steps would be 2 s, far past the warning at 0.2 s.
    Steps(100);
    EXPECT_EQ(geysir->m_preBurstVFX->PlayCount(), 0);
    engine::Time::SetTimeScale(1.0f);
    UntilBurst();
    EXPECT_TRUE(geysir->m_burstVFX->IsPlaying());
}

}  // namespace
