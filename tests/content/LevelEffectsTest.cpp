/*
 * Builds one river holding each object that has a visual effect and checks that the effects are
 * attached, keep their timing, stay in their place and leave the simulation alone. The fixture
 * builds the level and takes one step before each test, so every timing below counts from there.
 * Tests find the objects by type, reach the effects through their members or children, and judge
 * them by whether they play and by how many particles are alive. The last test reloads the same
 * river and races it again to compare the outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/TestRiver.h"
#include "engine/render/ParticleSystem.h"
#include "game/devtools/Autopilot.h"
#include "game/environment/VFX.h"
#include "game/environment/VariateAnimationSpeed.h"
#include "game/environment/WaterMarker.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerFX.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Trigger_SpeedBoostForward.h"
#include "game/level_objects/Whirlpool.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using engine::Object;
using engine::ParticleSystem;
using engine::Vector3;

// Used both to describe the whirlpool and to check its foam, so the two cannot drift apart.
constexpr float kWhirlpoolRadius = 3.0f;

// The test river with one of every object that has an effect, away from the
// kayak's line so that none of them fires by itself.
LevelDescription RiverWithEffects() {
    LevelDescription level = content::TestRiver::Description();
    level.geysers.push_back({{3.0f, 0.0f, 20.0f}, 1.0f, 1.5f, 1.0f, 0.0f, 1.0f, 3.0f, 0.0f});
    // Only the place and radius are set; the other fields keep the description's defaults, as do
    // those of the explosive, boost pad and coin below.
    level.whirlpools.emplace_back().position = {-3.0f, 0.0f, 30.0f};
    level.whirlpools.back().radius = kWhirlpoolRadius;
    level.explosives.emplace_back().placement = {{3.0f, 0.0f, 40.0f}, 0.0f};
    level.boostPads.emplace_back().placement = {{-3.0f, 0.0f, 45.0f}, 0.0f};
    level.coins.emplace_back().position = {0.0f, 0.5f, 50.0f};
    return level;
}

// Counts live particles over all systems of the effect. This differs from playing: a system that
// has stopped emitting may still have particles in the air.
int Alive(const VFX& effect) {
    int alive = 0;
    for (const engine::Ref<ParticleSystem>& system : effect.m_particles) {
        alive += static_cast<int>(system->particles().size());
    }
    return alive;
}

class LevelEffectsTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        content::LevelBuilder::Build(RiverWithEffects());
        Steps(1);
    }

    // Rounds to the nearest step: 0.9 seconds at 50 steps a second are 45 steps, but the float
    // division may come out just below 45, and the cast alone would then drop a step.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
};

TEST_F(LevelEffectsTest, EveryHazardBoostPickUpTheFinishAndTheKayakHaveTheirParticles) {
    const auto hasParticles = [](const engine::Ref<VFX>& effect) {
        // The order matters: the reference is tested before it is followed, and the list before
        // its front is taken, which is undefined for an empty vector.
        return effect && !effect->m_particles.empty() && effect->m_particles.front();
    };
    const Geysir* geyser = Object::FindObjectOfType<Geysir>();
    EXPECT_TRUE(hasParticles(geyser->m_preBurstVFX));
    EXPECT_TRUE(hasParticles(geyser->m_burstVFX));
    EXPECT_TRUE(hasParticles(Object::FindObjectOfType<Trigger_Explosion>()->m_explosionVFX));
    EXPECT_TRUE(hasParticles(Object::FindObjectOfType<Trigger_SpeedBoostForward>()->m_activationVFX));
    const auto* coin = Object::FindObjectOfType<IngameCollectible>();
    EXPECT_TRUE(hasParticles(coin->m_collectVFX));
    EXPECT_NE(coin->GetComponentInChildren<VariateAnimationSpeed>(), nullptr) << "coins never spin in step";
    EXPECT_TRUE(Object::FindObjectOfType<FinishFlag>()->m_particleFinish);
    const auto* fx = Player::Instance()->GetComponentInChildren<PlayerFX>();
    EXPECT_EQ(fx->m_sprays.size(), 2u);
    EXPECT_TRUE(fx->m_paddleParticle);
    EXPECT_TRUE(fx->m_splashParticle);
}

TEST_F(LevelEffectsTest, TheGeyserWarnsForTheWholeDelayBeforeItsBurstThenJetsForTheBurst) {
    const Geysir& geyser = *Object::FindObjectOfType<Geysir>();
    const VFX& warning = *geyser.m_preBurstVFX;
    const VFX& jet = *geyser.m_burstVFX;
    Seconds(0.9f);
    EXPECT_EQ(Alive(warning), 0);
    Seconds(0.4f);
    EXPECT_GT(Alive(warning), 10) << "the warning has begun";
    Seconds(1.0f);
    EXPECT_GT(Alive(warning), 10) << "and lasts up to the burst";
    EXPECT_EQ(Alive(jet), 0);
    Seconds(0.4f);
    // Asks whether the system still plays, not whether its particles are gone, since the last ones
    // may outlive it.
    EXPECT_FALSE(warning.m_particles.front()->isPlaying()) << "the warning ends by itself at the burst";
    EXPECT_TRUE(jet.IsPlaying());
    EXPECT_GT(Alive(jet), 10);
    Seconds(1.0f);
    EXPECT_FALSE(jet.IsPlaying());
}

TEST_F(LevelEffectsTest, TheWhirlpoolSwirlsFromTheStartWithinItsRing) {
    const Whirlpool& pool = *Object::FindObjectOfType<Whirlpool>();
    const VFX* swirl = pool.GetComponentInChildren<VFX>();
    ASSERT_NE(swirl, nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(swirl->IsPlaying());
    // Fatal, and also keeps the loop below from passing with no particle to look at.
    ASSERT_GT(Alive(*swirl), 10);
    for (const ParticleSystem::Particle& foam : swirl->m_particles.front()->particles()) {
        Vector3 across = foam.position - pool.transform().position();
        // Only the distance along the water counts; foam may sit above or below the pool's origin.
        across.y = 0.0f;
        EXPECT_LT(across.Magnitude(), kWhirlpoolRadius);
    }
}

// What lies flat on the water rides its waves, so that no crest near the
// kayak hides it: the geyser's vent, the whirlpool's ring and its foam, the
// boost pad's arrows and glow.
TEST_F(LevelEffectsTest, EveryFlatMarkerOnTheWaterRidesItsWaves) {
    const auto markers = [](const engine::Component* object) {
        return object->GetComponentsInChildren<WaterMarker>().size();
    };
    EXPECT_EQ(markers(Object::FindObjectOfType<Geysir>()), 1u);
    EXPECT_EQ(markers(Object::FindObjectOfType<Whirlpool>()), 2u);
    EXPECT_EQ(markers(Object::FindObjectOfType<Trigger_SpeedBoostForward>()), 2u);
}

// The same race twice, the second with every particle system switched off:
// effects draw no number the simulation draws, and push nothing.
TEST_F(LevelEffectsTest, EffectsNeverChangeTheRace) {
    // Looks up the player on each call, because the second race runs in a reloaded scene with a
    // new kayak that needs its own autopilot.
    const auto race = [this] {
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
        Race();
        Seconds(8.0f);
        return Player::Instance()->transform().position();
    };
    const Vector3 withEffects = race();
    engine.scenes().Register("Again", [] { content::LevelBuilder::Build(RiverWithEffects()); });
    engine.scenes().RequestLoad("Again");
    // Carries out the load at once, so the particle systems can be switched off before the new
    // scene takes its first step.
    engine.scenes().LoadPending();
    for (ParticleSystem* system : Object::FindObjectsOfType<ParticleSystem>()) {
        system->SetEnabled(false);
    }
    // Matches the one step of the set-up, so both races start equally long after their build.
    Steps(1);
    // Compared exactly: one random number more or a slight push in either run would shift the
    // kayak within 8 seconds.
    EXPECT_EQ(race(), withEffects);
}

}  // namespace
