/*
 * Checks when the kayak's strokes, landings and knocks make a sound, and how loud. The fixture
 * lays flat water at height 0, creates the audio manager and the kayak, and gives each kind of
 * sound a list of one clip. Tests raise the events of the blade, water and collision relays
 * directly, then read the manager's running count of played sounds and the volume and pitch
 * written into the clip entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ProjectLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerAudio.h"
#include "game/kayak/PlayerCollisionProxy.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/game/kayak/WaterFixture.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::Vector3;

// The real kayak, held (kinematic, before the race) at a chosen height over
// flat water, its sounds fed through the relays it really listens to.
class PlayerAudioTest : public testsupport::KayakFixture, public testsupport::RiverScene {
protected:
    void SetUp() override {
        content::RegisterProjectLayers();
        // Keeps the river bed from colliding with objects on layer 0, so a kayak placed at water
        // height is not pushed by it.
        engine::Physics::IgnoreLayerCollision(content::kRiverLayer, 0);
        RiverBed(0.0f);
        RiverSurface(0.0f);
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        Player& player = SpawnKayak({0, 0, 0});
        sounds = player.GetComponent<PlayerAudio>();
        sounds->m_paddleClips.AudioClips = {Sound("KayakStroke")};
        sounds->m_splashClips.AudioClips = {Sound("KayakSplash")};
        sounds->m_collisionClips.AudioClips = {Sound("KayakKnock")};
        // Only hits on a collider with this material name are to sound; the knock test uses it
        // against another name and against no material.
        sounds->m_collisionAudioMaterial = "Shore";
        Steps(1);
        blades = player.GetComponentInChildren<PlayerAnimationProxy>();
    }

    static AudioClipData Sound(const std::string& name) {
        // The clip is made under the same name that the data entry then carries.
        testsupport::AudioFixture::Clip(name, 1.0f);
        AudioClipData data;
        data.Initialize(name, 1.0f, 1.0f, false);
        return data;
    }

    void HoldAt(float height) {
        Player::Instance()->transform().SetPosition({0, height, 0});
        // The step lets the kayak's water check see the new height before a stroke is raised.
        Steps(1);
    }

    void Knock(const char* material, const Vector3& velocity) {
        engine::GameObject& bank = engine::GameObject::Create("Bank");
        auto& collider = bank.AddComponent<engine::BoxCollider>();
        // A null name leaves the collider without a material, which the listener has to cope with.
        if (material != nullptr) {
            collider.SetMaterial(std::make_shared<engine::PhysicMaterial>(engine::PhysicMaterial{material}));
        }
        engine::Collision collision;
        collision.collider = &collider;
        collision.relativeVelocity = velocity;
        // No bodies touch here; the hand-made collision goes straight to the relay, so its speed
        // is exactly the one given.
        Player::Instance()->CollisionProxy->OnCollision.Raise(collision);
    }

    AudioManager* audio = nullptr;
    PlayerAudio* sounds = nullptr;
    PlayerAnimationProxy* blades = nullptr;
};

TEST_F(PlayerAudioTest, AStrokeSoundsOnlyWhileTheBladeCanReachTheWater) {
    HoldAt(0.0f);
    blades->OnLeftPaddle.Raise();
    blades->OnRightPaddle.Raise();
    EXPECT_EQ(audio->PlayedCount(), 2);
    // At 0.6 above the water the kayak counts as airborne, so the count stays at the two strokes
    // before.
    HoldAt(0.6f);
    blades->OnLeftPaddle.Raise();
    EXPECT_EQ(audio->PlayedCount(), 2) << "a stroke in the air is silent";
}

TEST_F(PlayerAudioTest, ALandingSplashesFromTwoMetresASecondWithALoudnessThatGrowsToItsCeiling) {
    struct Case {
        float speed;
        int sounds;
        float volume;
    };
    int expected = 0;
    // The volumes fit (speed - 1) / 4: 2.0 gives 0.25 and 2.6 gives 0.4, which is the ceiling, so
    // 9.0 gives 0.4 too. At 1.5 nothing plays.
    for (const Case& landing :
         {Case{1.5f, 0, 0.0f}, Case{2.0f, 1, 0.25f}, Case{2.6f, 1, 0.4f}, Case{9.0f, 1, 0.4f}}) {
        Player::Instance()->WaterCollision->OnCollision.Raise(landing.speed);
        // The manager's count runs on over the cases, so the expected number is summed as well.
        expected += landing.sounds;
        EXPECT_EQ(audio->PlayedCount(), expected) << landing.speed;
        if (landing.sounds > 0) {
            EXPECT_FLOAT_EQ(sounds->m_splashClips.AudioClips[0].Volume, landing.volume) << landing.speed;
        }
    }
}

TEST_F(PlayerAudioTest, OnlyTheKnockingMaterialKnocksLouderTheHarderTheHitWithALowPitch) {
    Knock("Ice", {6, 0, 0});
    Knock(nullptr, {6, 0, 0});
    EXPECT_EQ(audio->PlayedCount(), 0);
    Knock("Shore", {3, 0, 0});
    EXPECT_EQ(audio->PlayedCount(), 1);
    const AudioClipData& knock = sounds->m_collisionClips.AudioClips[0];
    EXPECT_FLOAT_EQ(knock.Volume, 0.5f);
    // The pitch is checked as a range from 0.5 to 0.8, not as one value.
    EXPECT_GE(knock.Pitch, 0.5f);
    EXPECT_LE(knock.Pitch, 0.8f);
}

TEST_F(PlayerAudioTest, EmptyClipListsMakeEverySoundSilent) {
    sounds->m_paddleClips.AudioClips.clear();
    sounds->m_splashClips.AudioClips.clear();
    sounds->m_collisionClips.AudioClips.clear();
    engine::LogCapture capture;
    // Each event below would sound with a filled list: the hull is in the water, the landing is
    // faster than 2 and the material matches. The silence therefore comes from the empty lists,
    // and it must not log an error either.
    HoldAt(0.0f);
    blades->OnLeftPaddle.Raise();
    Player::Instance()->WaterCollision->OnCollision.Raise(4.0f);
    Knock("Shore", {6, 0, 0});
    EXPECT_EQ(audio->PlayedCount(), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
