/*
 * Tests two kinds of boost: water that pushes whatever floats in it, and a pad that shoots the
 * kayak along its own heading for half a second. SpeedBoostTest measures the speed gained in
 * single steps, for the kayak and for a prop. BoostPadTest counts plays of the effect and the
 * sound to tell how many boosts started, and compares headings to follow the turn. The pad ignores
 * entries in the level's first second, so its tests let 60 steps pass before an entry that should
 * count.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/level_objects/Trigger_SpeedBoost.h"
#include "game/level_objects/Trigger_SpeedBoostForward.h"
#include "tests/game/kayak/WaterFixture.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Fast water 20 m wide around the origin pushing towards +x. Without a river
// every floating object counts as touching the water; over a river bed far
// below it is airborne.
class SpeedBoostTest : public testsupport::LevelObjectFixture {
protected:
    void SetUp() override {
        engine::GameObject& water = engine::GameObject::Create("FastWater");
        // A quarter turn about y points the volume's forward axis, +z at first, along +x, which is
        // why the tests read the x velocity.
        water.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        TriggerVolume<engine::BoxCollider>(water).SetSize({20, 20, 20});
        fastWater = &water.AddComponent<Trigger_SpeedBoost>();
        fastWater->m_speed = 5.0f;
        fastWater->m_direction = water.transform();
    }

    // The sideways speed gained in one step once inside.
    float PushPerStep(engine::Rigidbody& body) {
        // Only the difference counts, so pushes from earlier steps do not matter, but the body
        // must already be inside the water.
        const float before = body.velocity().x;
        Steps(1);
        return body.velocity().x - before;
    }

    Trigger_SpeedBoost* fastWater = nullptr;
};

TEST_F(SpeedBoostTest, TheKayakIsPushedLessThanAProp) {
    FreeKayak({0, 0, 0});
    // FreeKayak switched the floating off, yet here the kayak has to count as a floating object in
    // the water.
    Player::Instance()->Floating->SetEnabled(true);
    FloatingObject& prop = testsupport::RiverScene::Prop({5, 0, 0});
    Steps(2);
    ASSERT_TRUE(Player::Instance()->Floating->IsPlayer());
    ASSERT_FALSE(prop.IsPlayer());
    // A speed of 5 over a 0.02 s step gives 0.1 times the factor. For the kayak this is also
    // divided by its mass; the prop's expectation below has no mass term.
    EXPECT_NEAR(PushPerStep(Body()), 5.0f * Trigger_SpeedBoost::kPlayerFactor * kStep / Body().mass(), 1e-4f);
    EXPECT_NEAR(PushPerStep(*prop.RB), 5.0f * Trigger_SpeedBoost::kPropFactor * kStep, 1e-4f);
}

TEST_F(SpeedBoostTest, AnAirborneObjectIsNotPushed) {
    testsupport::RiverScene::RiverBed(-10.0f);
    FloatingObject& prop = testsupport::RiverScene::Prop({0, 0, 0});
    Steps(2);
    // Asserted first, because a velocity of zero proves nothing unless the prop really is out of
    // the water.
    ASSERT_FALSE(prop.IsTouchingWater());
    EXPECT_EQ(prop.RB->velocity().x, 0.0f);
}

// The pad faces +x; the kayak arrives heading +z.
class BoostPadTest : public testsupport::LevelObjectFixture {
protected:
    void SetUp() override {
        engine::GameObject& object = engine::GameObject::Create("BoostPad");
        object.transform().SetPositionAndRotation({0, 0, 20}, Quaternion::Euler(0, 90, 0));
        TriggerVolume<engine::BoxCollider>(object).SetSize({4, 2, 4});
        pad = &object.AddComponent<Trigger_SpeedBoostForward>();
        pad->m_activationVFX = Effect();
        pad->m_activationVFX->m_multiplayable = true;
        audio = &Audio();
        audio->SFX.Boost.Clip = "Boost";
        player = &FreeKayak({0, 0, 0});
    }

    float HeadingError() const {
        // The angle between the two rotations is 90 degrees on arrival and falls to 0 once the
        // kayak is aligned with the pad.
        return Quaternion::Angle(player->transform().rotation(), pad->transform().rotation());
    }

    Trigger_SpeedBoostForward* pad = nullptr;
    AudioManager* audio = nullptr;
    Player* player = nullptr;
};

TEST_F(BoostPadTest, TwoKayakCollidersEnteringTogetherStartOneBoost) {
    // With the kayak at z = 20 the part sits at z = 21. The pad reaches from 18 to 22, so both
    // colliders enter in the same step.
    AddKayakCollider(*player, {0, 0, 1});
    Steps(60);
    Teleport({0, 0, 20});
    EXPECT_EQ(pad->m_activationVFX->PlayCount(), 1);
    EXPECT_EQ(audio->PlayedCount(), 1);
    EXPECT_EQ(audio->LastPlayedClip(), "Boost");
}

TEST_F(BoostPadTest, TheBoostShootsTheKayakAlongThePadAndTurnsItToThePadsHeading) {
    Steps(60);
    Teleport({0, 0, 20});
    Steps(30);  // longer than the half-second boost
    EXPECT_NEAR(HeadingError(), 0.0f, 1.0f);
    const Vector3 v = Body().velocity();
    EXPECT_GT(v.x, 2.0f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(BoostPadTest, WithRotationHelperTwoTheHeadingIsReachedHalfWay) {
    pad->m_rotationHelper = 2.0f;
    Steps(60);
    Teleport({0, 0, 20});
    Steps(14);  // a little more than half of the 25 passes
    EXPECT_NEAR(HeadingError(), 0.0f, 0.01f);
    // The boost is still running after these steps, so this shows that the heading stays put and
    // does not turn past the pad's.
    Steps(5);
    EXPECT_NEAR(HeadingError(), 0.0f, 0.01f);
}

// Neither in the level's first second nor within a second of the last pass.
TEST_F(BoostPadTest, EntriesDuringTheCooldownAreIgnored) {
    Steps(20);
    Teleport({0, 0, 20});
    EXPECT_EQ(pad->m_activationVFX->PlayCount(), 0);
    Teleport({0, 0, 0});
    Steps(60);
    Teleport({0, 0, 20});
    EXPECT_EQ(pad->m_activationVFX->PlayCount(), 1);
    Teleport({0, 0, 0});
    Body().SetVelocity(Vector3::zero);
    // The step of the entry, the step of the way out and these 20 make 22, fewer than the 25
    // passes of a boost, so the next entry comes before the last pass.
    Steps(20);  // still boosting
    Teleport({0, 0, 20});
    EXPECT_EQ(pad->m_activationVFX->PlayCount(), 1);
}

}  // namespace
