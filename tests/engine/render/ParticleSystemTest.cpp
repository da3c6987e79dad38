/*
 * Checks how particles are born, spread, orbit, fade and are capped by reading the particle array
 * instead of pixels. Emitter makes a system that fires one burst, and Play creates that burst at
 * once, so tests can inspect particles before any frame has run. For the same reason each test
 * sets its fields before it calls Play. Those about motion or steady emission then advance frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

// The simulation alone, headless: stepped by hand with a fixed frame time.
class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    ParticleSystem& Emitter(const Vector3& at = Vector3::zero) {
        engine::GameObject& object = engine::GameObject::Create("Emitter");
        object.transform().SetPosition(at);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // With no loop and no steady rate, the 40 particles of the burst are the only ones, unless
        // a test turns emission back on.
        system.loop = false;
        system.emissionRate = 0.0f;
        system.burstCount = 40;
        return system;
    }
};

TEST_F(ParticleSystemTest, OneSeedMakesTheSameParticlesAndAnotherSeedOthers) {
    ParticleSystem& first = Emitter();
    ParticleSystem& second = Emitter();
    ParticleSystem& third = Emitter();
    // The first two keep the default seed; all else is equal, so any difference in the third comes
    // from the seed.
    third.SetRandomSeed(7);
    for (ParticleSystem* system : {&first, &second, &third}) {
        system->Play();
    }
    // An assertion that stops the test, because index 5 below must exist.
    ASSERT_EQ(first.particles().size(), 40u);
    EXPECT_EQ(first.particles()[5].velocity, second.particles()[5].velocity);
    EXPECT_NE(first.particles()[5].velocity, third.particles()[5].velocity);
}

TEST_F(ParticleSystemTest, ParticlesLeaveFromTheDiscAcrossTheUpAxisAndOrbitAtTheirDistance) {
    ParticleSystem& system = Emitter({2.0f, 1.0f, 3.0f});
    system.emitRadius = 1.5f;
    // Without a speed of their own, the particles move by the orbit alone.
    system.startSpeed = 0.0f;
    system.orbitSpeed = 90.0f;
    // Outlives the frames run below, so index 0 is still the same particle afterwards.
    system.startLifetime = 10.0f;
    system.Play();
    const auto distance = [](const ParticleSystem::Particle& p) {
        return Vector3::Distance(p.position, {2.0f, 1.0f, 3.0f});
    };
    const Vector3 before = system.particles()[0].position;
    const float radius = distance(system.particles()[0]);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        EXPECT_FLOAT_EQ(particle.position.y, 1.0f);
        EXPECT_LE(distance(particle), 1.5f + 1e-4f);
    }
    Frames(60);
    const Vector3 after = system.particles()[0].position;
    EXPECT_NEAR(distance(system.particles()[0]), radius, 1e-3f);
    EXPECT_GT(Vector3::Distance(before, after), radius) << "a quarter turn moves it by radius * sqrt(2)";
}

TEST_F(ParticleSystemTest, SpeedsSpreadDownFromTheStartSpeed) {
    ParticleSystem& system = Emitter();
    system.startSpeed = 4.0f;
    // The lowest speed is 4 * (1 - 0.5) = 2 and the highest is the start speed itself.
    system.speedVariation = 0.5f;
    system.Play();
    float slowest = 4.0f;
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const float speed = particle.velocity.Magnitude();
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        slowest = std::min(slowest, speed);
    }
    EXPECT_LT(slowest, 3.0f) << "forty particles span the range";
}

TEST_F(ParticleSystemTest, AFadingParticleLosesItsAlphaAndGrowsToItsEndSize) {
    ParticleSystem::Particle particle;
    particle.lifetime = 2.0f;
    particle.size = 0.4f;
    particle.color = {1.0f, 1.0f, 1.0f, 0.8f};
    // Half of the lifetime: alpha falls to 0.8 * 0.5 = 0.4, and with an end factor of 3 the size
    // is 0.4 * 2 = 0.8.
    particle.age = 1.0f;
    EXPECT_FLOAT_EQ(particle.CurrentColor(true).a, 0.4f);
    EXPECT_FLOAT_EQ(particle.CurrentColor(false).a, 0.8f);
    EXPECT_FLOAT_EQ(particle.CurrentSize(3.0f), 0.8f);
    EXPECT_FLOAT_EQ(particle.CurrentSize(1.0f), 0.4f);
}

TEST_F(ParticleSystemTest, EmissionStopsAtMaxParticlesAndNeverReallocatesOnceWarm) {
    ParticleSystem& system = Emitter();
    system.loop = true;
    system.emissionRate = 600.0f;
    // Below the burst of 40, so the cap already applies to the burst and then to the steady
    // emission.
    system.maxParticles = 25;
    system.Play();
    // Taken after Play, when the array is warm; the same address 120 frames later shows it never
    // moved.
    const ParticleSystem::Particle* storage = system.particles().data();
    Frames(120);
    EXPECT_EQ(system.particles().size(), 25u);
    EXPECT_EQ(system.particles().data(), storage);
}

}  // namespace
