/*
 * Asks a started AudioManager for effects, ambience and mutes, then reads back the sources, the
 * stored setting and the captured log. A sound refers to its clip by name, and playback time moves
 * on only as a test runs frames, 60 to the second. Calls with no frame between them fall in the
 * same frame, which the pool tests rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using engine::AudioSource;

class AudioManagerTest : public testsupport::AudioFixture {};

TEST_F(AudioManagerTest, TheEleventhSoundOfAFrameGrowsThePoolByOneAndWarnsOnce) {
    AudioManager& audio = StartedManager();
    const std::string clip = Clip("PoolTwoSeconds", 2.0f);
    ASSERT_EQ(audio.PoolSize(), 10);
    engine::LogCapture capture;
    // No frame runs inside the loop and the clip lasts two seconds, so the ten pooled sources are
    // all still taken when the eleventh request comes.
    for (int i = 0; i < 11; ++i) {
        EXPECT_NE(audio.PlaySFX(Sound(clip)), nullptr) << i;
    }
    EXPECT_EQ(audio.PoolSize(), 11);
    EXPECT_EQ(Lines(capture, "Creating new Audio Source."), 1);
}

TEST_F(AudioManagerTest, ASourceMadeWhileEffectsAreMutedStartsMuted) {
    AudioManager& audio = StartedManager();
    audio.SetSFXMuted(true);
    const std::string clip = Clip("PoolMuted", 2.0f);
    // Ends up as the eleventh source, made after the mute was set, so it has to take the mute on
    // at creation.
    AudioSource* last = nullptr;
    for (int i = 0; i < 11; ++i) {
        last = audio.PlaySFX(Sound(clip));
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->mute);
}

// The lock follows the clip's nominal length, not what the pitch makes of it.
TEST_F(AudioManagerTest, AClipAtDoublePitchEndsInHalfItsLengthButKeepsItsSourceLockedForAllOfIt) {
    AudioManager& audio = StartedManager();
    const std::string clip = Clip("PoolPitched", 2.0f);
    AudioSource* source = audio.PlaySFX(Sound(clip, 1.0f, 2.0f));
    ASSERT_NE(source, nullptr);
    auto* pooled = source->GetComponent<PooledAudioSource>();
    Frames(66);  // 1.1 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(pooled->InUse);
    // The lock lasts the nominal 2 s, or 120 frames: it still holds at frame 66, though the sound
    // ended near frame 60, and is gone by frame 126.
    Frames(60);
    EXPECT_FALSE(pooled->InUse);
}

TEST_F(AudioManagerTest, EachToggleOfTheEffectsMuteStoresItAndNotifiesOnce) {
    AudioManager& audio = StartedManager();
    int notifications = 0;
    const engine::EventToken token = AudioManager::OnSFXMuteChanged.Subscribe([&] { ++notifications; });
    for (bool muted : {true, false, true}) {
        audio.SetSFXMuted(muted);
        EXPECT_EQ(AudioManager::IsSFXMuted(), muted);
        EXPECT_EQ(Quill::Save::GetBool(SaveKeys::AudioSFXMuted), muted);
    }
    EXPECT_EQ(notifications, 3);
    EXPECT_TRUE(audio.AmbientSource()->mute);
    // The event is static and outlives the test, while the callback refers to a local counter, so
    // it must be removed before that counter goes.
    AudioManager::OnSFXMuteChanged.Unsubscribe(token);
}

TEST_F(AudioManagerTest, RecordsWithoutAClipOrWithOneThatWillNeverBeArePlayedSilently) {
    AudioManager& audio = StartedManager();
    engine::LogCapture capture;
    EXPECT_EQ(audio.PlaySFX(AudioClipData{}), nullptr);
    EXPECT_TRUE(capture.Contains("AudioClipData is null!"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.PlaySFX(Sound("NoSuchSound")), nullptr);
    }
    EXPECT_EQ(Lines(capture, "Trying to play null audio clip!"), 1) << "said once, not at every stroke";
    EXPECT_EQ(audio.PlayRandomAudio(AudioClipDataList{}), nullptr);
}

TEST_F(AudioManagerTest, TheAmbienceFadesInOverOneSecondAndLoops) {
    AudioManager& audio = StartedManager();
    const std::string clip = Clip("AmbienceShort", 0.5f);
    audio.PlayAmbient(Sound(clip, 0.5f));
    // Halfway through the one-second fade the volume is half of the sound's own 0.5, hence 0.25.
    Frames(30);
    const AudioSource& ambient = *audio.AmbientSource();
    EXPECT_TRUE(ambient.isPlaying());
    EXPECT_NEAR(ambient.volume, 0.25f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(ambient.volume, 0.5f);
    EXPECT_TRUE(ambient.isPlaying()) << "past its length";
}

TEST_F(AudioManagerTest, ATemporaryMuteSilencesEverySourceAndLiftingItKeepsTheStoredMute) {
    AudioManager& audio = StartedManager();
    AudioSource& other = engine::GameObject::Create("Other").AddComponent<AudioSource>();
    audio.SetTemporaryMuted(true);
    EXPECT_TRUE(other.mute);
    audio.SetTemporaryMuted(false);
    EXPECT_FALSE(other.mute);
    // With the stored mute on, lifting the temporary one must leave even this source, which is not
    // from the pool, muted.
    audio.SetSFXMuted(true);
    audio.SetTemporaryMuted(true);
    audio.SetTemporaryMuted(false);
    EXPECT_TRUE(other.mute);
}

}  // namespace
