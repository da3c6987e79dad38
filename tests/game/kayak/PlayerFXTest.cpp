/*
 * Checks the kayak's water effects: bow spray, blade splashes and landing splashes. The fixture
 * puts the real kayak over flat water at height 0 and takes the effects component and the blade
 * relay from it. Spray tests set height and speed and look at the particle systems after one step;
 * splash tests raise the relay events and count live particles. Spray and landing splashes need
 * the race to be running, while blade splashes are tested without it.
 */
#include <gtest/gtest.h>

#include "content/ProjectLayers.h"
#include "engine/physics/Physics.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerFX.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "tests/game/kayak/WaterFixture.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

// The real kayak over flat water, with the effects its prefab brings, fed
// through the relays it really listens to.
class PlayerFXTest : public testsupport::KayakFixture, public testsupport::RiverScene {
protected:
    void SetUp() override {
        content::RegisterProjectLayers();
        // Without this the river bed could push a hull on layer 0 out of the height that a test
        // has set.
        engine::Physics::IgnoreLayerCollision(content::kRiverLayer, 0);
        RiverBed(0.0f);
        RiverSurface(0.0f);
        Player& player = SpawnKayak({0, 0, 0});
        fx = player.GetComponentInChildren<PlayerFX>();
        blades = player.AnimProxy.Get();
        Steps(1);
    }

    // Put at `height` over the water, moving forward at `speed` once racing.
    void HoldAt(float height, float speed = 0.0f) {
        Player::Instance()->transform().SetPosition({0, height, 0});
        Body().SetVelocity({0, 0, speed});
        Steps(1);
    }

    static int Alive(const ParticleSystem& system) { return static_cast<int>(system.particles().size()); }

    // True only if every spray plays, so one stopped spray is enough for false. An empty list
    // would give true, which is why the spray test first asserts that there are two.
    bool Spraying() const {
        for (const engine::Ref<ParticleSystem>& spray : fx->m_sprays) {
            if (!spray->isPlaying()) {
                return false;
            }
        }
        return true;
    }

    PlayerFX* fx = nullptr;
    PlayerAnimationProxy* blades = nullptr;
};

TEST_F(PlayerFXTest, TheBowSpraysWhileTheMovingHullRunsThroughTheWater) {
    ASSERT_EQ(fx->m_sprays.size(), 2u);
    Race();
    HoldAt(0.0f, 0.0f);
    EXPECT_FALSE(Spraying()) << "a kayak at rest, or drifting, throws no spray";
    HoldAt(0.0f, 6.0f);
    EXPECT_TRUE(Spraying());
    // One physics step of drag and current lies between the speed set and the one read.
    EXPECT_NEAR(fx->m_sprays[0]->emissionRate, fx->m_sprayRate, fx->m_sprayRate * 0.05f);
    // The rate grows with speed: 6 gives the full spray rate and 3 gives half of it, within five
    // percent for the step in between.
    HoldAt(0.0f, 3.0f);
    EXPECT_NEAR(fx->m_sprays[0]->emissionRate, fx->m_sprayRate * 0.5f, fx->m_sprayRate * 0.05f);
    HoldAt(1.5f, 6.0f);
    EXPECT_FALSE(Spraying()) << "out of the water the spray stops";
}

TEST_F(PlayerFXTest, EachBladeSplashesWhereItEntersTheWaterButNotInTheAir) {
    ParticleSystem& splash = *fx->m_paddleParticle;
    HoldAt(0.0f);
    blades->OnLeftPaddle.Raise();
    // Both blades share one particle system, which is moved to the blade's own point for each
    // stroke.
    EXPECT_EQ(splash.transform().position(), fx->m_paddlePosLeft->position());
    const int oneSplash = Alive(splash);
    EXPECT_GT(oneSplash, 0);
    blades->OnRightPaddle.Raise();
    EXPECT_EQ(splash.transform().position(), fx->m_paddlePosRight->position());
    // If both points were the same, the two position checks above could not tell left from right.
    EXPECT_NE(fx->m_paddlePosLeft->position(), fx->m_paddlePosRight->position());

    // Removes the particles of the earlier strokes, so that any left after the next one must be
    // new.
    splash.Clear();
    HoldAt(0.6f);
    blades->OnLeftPaddle.Raise();
    EXPECT_EQ(Alive(splash), 0) << "a stroke in the air throws no water";
}

TEST_F(PlayerFXTest, ALandingSplashesOnlyDuringTheRace) {
    ParticleSystem& splash = *fx->m_splashParticle;
    // The same speed is used before and during the race, so only the race state can make the
    // difference. At 1.5 the landing sound would still be silent.
    Player::Instance()->WaterCollision->OnCollision.Raise(1.5f);
    EXPECT_EQ(Alive(splash), 0) << "before the race";
    Race();
    Player::Instance()->WaterCollision->OnCollision.Raise(1.5f);
    EXPECT_GT(Alive(splash), 0) << "whatever the speed of the fall";
}

TEST_F(PlayerFXTest, ADisabledEffectListensNoMore) {
    fx->SetEnabled(false);
    // The hull is in the water and the race is on, so both events would throw particles if the
    // component still listened.
    HoldAt(0.0f);
    Race();
    blades->OnLeftPaddle.Raise();
    Player::Instance()->WaterCollision->OnCollision.Raise(3.0f);
    EXPECT_EQ(Alive(*fx->m_paddleParticle), 0);
    EXPECT_EQ(Alive(*fx->m_splashParticle), 0);
}

}  // namespace
