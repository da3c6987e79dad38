/*
 * Places the kayak in and out of a whirlpool and checks that it is pulled, spun and marked as
 * Trapped inside, and fully released afterwards. Release is tried in three ways: leaving, one of
 * two colliders leaving, and switching the component off. Teleport includes the step in which the
 * trigger notices a change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level_objects/Whirlpool.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::Vector3;

// A whirlpool of 3 m radius at the origin; the kayak waits outside it.
class WhirlpoolTest : public testsupport::LevelObjectFixture {
protected:
    void SetUp() override {
        engine::GameObject& object = engine::GameObject::Create("Whirlpool");
        TriggerVolume<engine::SphereCollider>(object).SetRadius(3.0f);
        whirlpool = &object.AddComponent<Whirlpool>();
        player = &FreeKayak({10, 0, 0});
    }

    Whirlpool* whirlpool = nullptr;
    Player* player = nullptr;
};

TEST_F(WhirlpoolTest, InsideTheKayakIsPulledToTheCentreAndSpunWithARaisedCeiling) {
    // Read before the kayak enters, because the whirlpool replaces the limit while it holds the
    // kayak and must restore this value on exit.
    const float ceilingOutside = Body().maxAngularVelocity();
    Teleport({2, 0, 0});
    ASSERT_TRUE(whirlpool->IsActive());
    EXPECT_TRUE(player->Trapped);
    Steps(10);
    EXPECT_EQ(Body().maxAngularVelocity(), whirlpool->m_maxAngularVelocity);
    // The kayak was placed at x = 2, so a pull to the centre is a negative x velocity.
    EXPECT_LT(Body().velocity().x, 0.0f);
    EXPECT_GT(Body().angularVelocity().y, 0.0f);

    Teleport({10, 0, 0});
    EXPECT_FALSE(whirlpool->IsActive());
    EXPECT_FALSE(player->Trapped);
    EXPECT_EQ(Body().maxAngularVelocity(), ceilingOutside);
}

// The first exit of any kayak collider lets the kayak go.
TEST_F(WhirlpoolTest, TheFirstKayakColliderToLeaveEndsThePull) {
    AddKayakCollider(*player, {0, 0, 2.5f});
    Teleport({0, 0, 0});
    ASSERT_TRUE(whirlpool->IsActive());
    // The kayak's own collider is now outside the 3 m radius, while the part at -4.5 + 2.5 = -2 is
    // within it.
    Teleport({0, 0, -4.5f});  // the bow part is still inside
    EXPECT_FALSE(whirlpool->IsActive());
    EXPECT_FALSE(player->Trapped);
    Body().SetVelocity(Vector3::zero);
    Steps(3);
    EXPECT_EQ(Body().velocity(), Vector3::zero);
}

TEST_F(WhirlpoolTest, SwitchedOffWhileHoldingTheKayakItLetsItGo) {
    Teleport({1, 0, 0});
    ASSERT_TRUE(player->Trapped);
    whirlpool->SetEnabled(false);
    // No step runs in between, so the release has to happen inside SetEnabled itself.
    EXPECT_FALSE(player->Trapped);
}

TEST_F(WhirlpoolTest, ItsSoundFollowsTheSoundEffectMuteAtOnce) {
    AudioManager& audio = Audio();
    EXPECT_FALSE(whirlpool->AudioMuted());
    audio.SetSFXMuted(true);
    EXPECT_TRUE(whirlpool->AudioMuted());
    audio.SetSFXMuted(false);
    EXPECT_FALSE(whirlpool->AudioMuted());
}

}  // namespace
