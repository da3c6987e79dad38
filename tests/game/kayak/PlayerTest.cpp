/*
 * Tests the kayak itself: how long strokes last, how they push, turn and roll the body, the limits
 * on speed and spin, the animated side and the choice of boat. Most tests spawn a kayak, start the
 * race to free its body, then press a side through SetPaddling and read the body after a step.
 * Gravity and drag are switched off where they would blur the measured change. Before the race the
 * body is kinematic and a press has no effect on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ProjectLayers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/kayak/PlayerAnimator.h"
#include "game/kayak/River.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::Vector3;
using Direction = Player::Direction;

class PlayerTest : public testsupport::KayakFixture {
protected:
    // The pointer state is global, so a pointer left held would reach the next test.
    void TearDown() override { engine::Input::Reset(); }

    // Counts the physics steps for which the stroke lasts.
    int StrokeSteps(Player& player, int releaseAfterSteps, bool holdPointer) {
        engine::Input::SetPointer(holdPointer, {100, 100});
        player.SetPaddling(Direction::Left, true);
        int steps = 0;
        // The limit of 200 steps, or 4 s, ends the loop if a stroke never finishes.
        for (int i = 0; i < 200 && player.IsPaddlingLeft(); ++i) {
            if (i == releaseAfterSteps) {
                engine::Input::SetPointer(false, {100, 100});
                player.SetPaddling(Direction::Left, false);
                // A release after the minimum time ends the stroke at once. An earlier one leaves
                // it running, and the loop keeps stepping until the kayak ends it.
                if (!player.IsPaddlingLeft()) {
                    break;
                }
            }
            Steps(1);
            ++steps;
        }
        return steps;
    }
};

TEST_F(PlayerTest, ATapStrokesForTheMinimumTimeAndAHoldForAsLongAsItIsHeld) {
    Player& player = SpawnKayak();
    Race();
    // Released after 5 steps of 0.02 s, the stroke still runs to 0.25 s; held for 50 steps, it
    // ends with the release at 1 s. The tolerance is just over one step.
    EXPECT_NEAR(StrokeSteps(player, 5, false) * kStep, 0.25f, 0.021f);  // a 0.1 s tap
    EXPECT_NEAR(StrokeSteps(player, 50, true) * kStep, 1.0f, 0.021f);   // a 1 s hold
}

TEST_F(PlayerTest, BeforeTheStartAPressActsOnNothing) {
    Player& player = SpawnKayak({0, 5, 0});
    player.SetPaddling(Direction::Right, true);
    Steps(20);
    // The press is remembered, but the stroke timer does not run and the body stays where it was
    // put.
    EXPECT_TRUE(player.IsPaddlingRight());
    EXPECT_EQ(player.PaddleTimer(), 0.0f);
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_EQ(Body().position(), Vector3(0, 5, 0));
}

TEST_F(PlayerTest, AboveTheSpeedLimitAStrokeOnlyPushesSideways) {
    Player& player = SpawnKayak({0, 20, 0});
    Race();
    Body().SetUseGravity(false);
    Body().SetDrag(0.0f);
    // At speed 3 the kayak is well over this limit, so the stroke may add no forward push.
    player.m_maxSpeed = 1.0f;
    Body().SetVelocity({0, 0, 3});
    // This step without a stroke comes first, so that the floating forces are already at work in
    // the velocity that the next step is compared with.
    Steps(1);
    const Vector3 before = Body().velocity();
    player.SetPaddling(Direction::Left, true);
    Steps(1);
    const Vector3 change = Body().velocity() - before;
    // With no river under it the kayak counts as touching the water, so it rolls.
    EXPECT_GT(Body().angularVelocity().z, 1e-3f);
    const float mass = Body().mass();
    // Only the sideways push to the left (and the floating forces, which
    // are the same in both steps) changed the velocity.
    EXPECT_NEAR(change.x, -Player::kSidewaysPush * kStep / mass, 1e-3f);
}

TEST_F(PlayerTest, EveryPressBrakesAndReversesTheSpin) {
    Player& player = SpawnKayak({0, 20, 0});
    Race();
    Body().SetAngularVelocity({0, 1.0f, 0});
    player.SetPaddling(Direction::Right, true);
    // A press multiplies the spin by -0.3, so 1.0 becomes -0.3. It happens inside SetPaddling,
    // hence no step before the check.
    EXPECT_NEAR(Body().angularVelocity().y, -0.3f, 1e-5f);
}

TEST_F(PlayerTest, TheAngularCeilingFollowsSpeedUnlessTrapped) {
    Player& player = SpawnKayak({0, 20, 0});
    Race();
    Body().SetUseGravity(false);
    Body().SetDrag(0.0f);
    Body().SetVelocity({0, 0, 2});
    Steps(1);
    EXPECT_NEAR(Body().maxAngularVelocity(), 2.0f * Player::kCeilingPerSpeed,
                1e-4f);  // from the speed in that step
    player.Trapped = true;
    // While trapped, the value set by hand must survive several steps; once freed, a single step
    // brings the ceiling back to the one derived from speed.
    Body().SetMaxAngularVelocity(9.0f);
    Steps(3);
    EXPECT_EQ(Body().maxAngularVelocity(), 9.0f);
    player.Trapped = false;
    Steps(1);
    EXPECT_LT(Body().maxAngularVelocity(), 2.5f);
}

TEST_F(PlayerTest, InvertedPaddlingSwapsOnlyTheAnimatedSide) {
    Player& player = SpawnKayak({0, 20, 0});
    Race();
    auto& animator = *player.Animator;
    player.SetPaddling(Direction::Left, true);
    Steps(1);
    // By default a left press shows the right-hand clip. Inverting swaps it in the middle of the
    // stroke, without a new press.
    EXPECT_EQ(animator.CurrentClip(), animator.m_clipPaddleRight);
    GameSave::SetPaddlingInverted(true);
    Steps(1);
    EXPECT_EQ(animator.CurrentClip(), animator.m_clipPaddleLeft);
}

// Same kayak, same stroke: over a river bed far below it is airborne; with
// no river under it at all it counts as touching the water.
TEST_F(PlayerTest, InTheAirAStrokeTurnsWithSeventyPercentAndDoesNotRoll) {
    auto yawAndRoll = [this](bool riverBelow) {
        if (riverBelow) {
            // The bed lies 20 below the kayak, near enough for the water search to find it, so the
            // kayak is known to be in the air.
            engine::GameObject& bed = engine::GameObject::Create("Bed");
            bed.SetLayer(content::kRiverLayer);
            bed.AddComponent<engine::MeshCollider>().SetMesh(
                {{-50, 0, -50}, {50, 0, -50}, {-50, 0, 50}, {50, 0, 50}}, {0, 2, 1, 1, 2, 3});
            engine::GameObject::Create("River").AddComponent<River>();
        }
        Player& player = SpawnKayak({0, 20, 0});
        Race();
        Body().SetUseGravity(false);
        player.Trapped = true;  // keep the speed-based ceiling out of the measurement
        Body().SetMaxAngularVelocity(100.0f);
        player.SetPaddling(Direction::Left, true);
        Steps(1);
        return Body().angularVelocity();
    };
    const Vector3 touching = yawAndRoll(false);
    // The first run's kayak and game manager must go before the second run spawns its own, or the
    // two would mix.
    engine::Object::Destroy(Player::Instance()->gameObject());
    engine::Object::Destroy(GameManager::Instance()->gameObject());
    Steps(1);
    const Vector3 airborne = yawAndRoll(true);
    // Both runs use the same stroke, so the ratio of their yaw rates is the air factor itself.
    EXPECT_NEAR(airborne.y / touching.y, Player::kAirTurnFactor, 0.02f);
    EXPECT_GT(std::abs(touching.z), 1e-3f);
    EXPECT_NEAR(airborne.z, 0.0f, 1e-5f);
}

TEST_F(PlayerTest, TheKayakBuildsTheCurrentBoatAndRemembersIt) {
    BoatLibrary& boats = *BoatLibrary::Instance();
    GameSave::SetCurrentBoat(*boats.Boats[8]);
    Player& player = SpawnKayak();
    // Stops the test here if no boat was built, since the lines below dereference it.
    ASSERT_NE(player.Boat(), nullptr);
    EXPECT_EQ(player.Boat()->Name(), "Rubber_Duck");
    EXPECT_EQ(Player::TemporaryBoat.Get(), boats.Boats[8].Get());
    EXPECT_TRUE(player.CompareTag("Player"));
    EXPECT_TRUE(player.Boat()->gameObject().CompareTag("Player"));

    player.InstantiateBoat(*boats.Boats[2]);
    Steps(1);
    // A former boat left in place would make this 4.
    EXPECT_EQ(player.transform().childCount(), 3);  // paddler, effects, one boat
    EXPECT_EQ(player.Boat()->Name(), "Kayak_Long");
}

}  // namespace
