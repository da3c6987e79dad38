/*
 * Drives an effect through Play and Stop and watches the particles, the clip and the play count.
 * SetUp wires two particle systems and an animation into one VFX and runs a frame, so each test
 * starts from an idle effect with nothing alive. Most checks follow a call directly, with no frame
 * between, so the counts show what that call did by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/VFX.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::ParticleSystem;

// An effect of two bursting systems and a clip on its own animation, stepped
// headless: the particles are simulated without a window.
class VFXTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        engine::GameObject& object = engine::GameObject::Create("Effect");
        // The loop goes over the addresses of the two fields, so that each new system is stored in
        // its field for the tests.
        for (ParticleSystem** system : {&first, &second}) {
            engine::GameObject& child = engine::GameObject::Create("Particles", object.transform());
            *system = &child.AddComponent<ParticleSystem>();
            (*system)->loop = false;
            (*system)->emissionRate = 0.0f;
            (*system)->burstCount = 5;
            (*system)->maxParticles = 50;
        }
        clip = std::make_shared<engine::AnimationClip>("Pulse");
        clip->SetCurve("", engine::AnimatedProperty::LocalScaleX,
                       engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 2.0f}}));
        animation = &object.AddComponent<engine::Animation>();
        // The clip must not start by itself, or the tests could not tell that Play started it.
        animation->playAutomatically = false;
        animation->AddClip(clip, clip->name());
        effect = &object.AddComponent<VFX>();
        effect->m_particles = {*first, *second};
        effect->m_animator = *animation;
        effect->m_animationClip = clip;
        Frames(1);
    }

    // Counts living particles of both systems together, so one burst of the whole effect adds 5 +
    // 5 = 10.
    int Alive() const { return static_cast<int>(first->particles().size() + second->particles().size()); }

    ParticleSystem* first = nullptr;
    ParticleSystem* second = nullptr;
    std::shared_ptr<engine::AnimationClip> clip;
    engine::Animation* animation = nullptr;
    VFX* effect = nullptr;
};

TEST_F(VFXTest, PlayStartsEveryParticleSystemAndTheClipOnceUntilStopped) {
    EXPECT_EQ(Alive(), 0);
    EXPECT_FALSE(animation->IsPlaying("Pulse"));
    effect->Play();
    EXPECT_EQ(Alive(), 10);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    effect->Play();
    EXPECT_EQ(Alive(), 10) << "a second Play while playing starts nothing";
    EXPECT_EQ(effect->PlayCount(), 1);

    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(animation->IsPlaying("Pulse")) << "the animation is not stopped";
    // No frame has run since the first burst, so its 10 particles still live and the new burst
    // brings the total to 20. Stop is what makes this second Play count.
    effect->Play();
    EXPECT_EQ(Alive(), 20);
    EXPECT_EQ(effect->PlayCount(), 2);
}

TEST_F(VFXTest, AMultiplayableEffectRestartsWhilePlaying) {
    // With this flag the second Play needs no Stop before it: two bursts of 10 and a play count of
    // 2.
    effect->m_multiplayable = true;
    effect->Play();
    effect->Play();
    EXPECT_EQ(Alive(), 20);
    EXPECT_EQ(effect->PlayCount(), 2);
}

TEST_F(VFXTest, StopEndsTheEmissionAndTheParticlesDieOutByThemselves) {
    for (ParticleSystem* system : {first, second}) {
        system->loop = true;
        system->emissionRate = 30.0f;
        system->startLifetime = 0.5f;
    }
    effect->Play();
    Frames(20);
    EXPECT_TRUE(first->isPlaying());
    // The bursts give only 10, so anything above that comes from the continuous emission.
    EXPECT_GT(Alive(), 10);
    effect->Stop();
    // A repeated Stop has to be harmless.
    effect->Stop();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    // These frames have to outlast the 0.5 s lifetime; Stop itself removes no particles.
    Frames(40);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(VFXTest, AnEffectThatPlaysOnAwakeStartsWithItsFirstFrame) {
    engine::GameObject& object = engine::GameObject::Create("Swirl");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.burstCount = 3;
    auto& swirl = object.AddComponent<VFX>();
    swirl.m_particles = {particles};
    // Set after AddComponent and still obeyed, because the effect starts in the first frame and
    // not when it is added.
    swirl.m_playOnAwake = true;
    EXPECT_FALSE(swirl.IsPlaying());
    Frames(1);
    EXPECT_TRUE(swirl.IsPlaying());
    EXPECT_TRUE(particles.isPlaying());
}

}  // namespace
