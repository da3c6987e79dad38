/*
 * Brings the kayak to an explosive barrel and counts the blasts through the play count of its
 * effect. A blast needs a new entry or contact and enough time since the last one, and the same
 * wait applies from the start of the level. The tests therefore let 60 steps, 1.2 s, pass before
 * each blast they expect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::Vector3;

// An explosive barrel at (0, 0, 10) whose blast comes from just below it.
class ExplosionTest : public testsupport::LevelObjectFixture {
protected:
    Trigger_Explosion& Barrel(bool solid) {
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        barrel.transform().SetPosition({0, 0, 10});
        auto& shape = barrel.AddComponent<engine::BoxCollider>();
        shape.SetSize({2, 2, 2});
        shape.SetTrigger(!solid);
        engine::GameObject& origin = engine::GameObject::Create("Origin", barrel.transform());
        // Puts the origin at (0, -1, 10), straight below a kayak at the barrel's centre, so the
        // push has no sideways part.
        origin.transform().SetLocalPosition({0, -1, 0});
        auto& explosion = barrel.AddComponent<Trigger_Explosion>();
        explosion.m_explosionOrigin = origin.transform();
        explosion.m_explosionForce = 30.0f;
        explosion.m_explosionVFX = Effect();
        explosion.m_explosionVFX->m_multiplayable = true;
        return explosion;
    }
};

TEST_F(ExplosionTest, EnteringTheBlastPushesTheKayakAwayFromTheOriginOncePerInterval) {
    Trigger_Explosion& barrel = Barrel(false);
    FreeKayak({0, 0, 0});
    Steps(60);
    Teleport({0, 0, 10});
    Steps(1);
    const Vector3 v = Body().velocity();
    // The force acts for a single step: 30 x 0.02 = 0.6, divided by the mass.
    EXPECT_NEAR(v.y, 30.0f * 0.02f / Body().mass(), 1e-4f);  // straight up from the origin below
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 1);

    Teleport({0, 0, 0});
    Teleport({0, 0, 10});  // within the interval
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 1);
    Steps(60);  // resting inside: no new entry
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 1);
    Teleport({0, 0, 0});
    Teleport({0, 0, 10});
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 2);
}

TEST_F(ExplosionTest, AnExplosionInTheLevelsFirstIntervalIsIgnored) {
    Trigger_Explosion& barrel = Barrel(false);
    // The kayak starts inside the volume, and 10 steps are only 0.2 s.
    FreeKayak({0, 0, 10});
    Steps(10);
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 0);
}

TEST_F(ExplosionTest, ASolidContactExplodesToo) {
    Trigger_Explosion& barrel = Barrel(true);
    FreeKayak({0, 0, 5});
    Steps(60);
    Body().SetVelocity({0, 0, 5});
    // At 5 units per second the kayak covers 0.1 per step toward the barrel's face at z 9. The
    // limit of 50 steps ends the loop if no contact ever explodes.
    for (int step = 0; step < 50 && barrel.m_explosionVFX->PlayCount() == 0; ++step) {
        Steps(1);
    }
    EXPECT_EQ(barrel.m_explosionVFX->PlayCount(), 1);
}

}  // namespace
