/*
 * Runs MusicPlayer, the river sounds and LevelAudio frame by frame, at 60 frames to the second,
 * and samples volumes partway through and after each fade. Music plays on the player's own source,
 * while ambience and the mutes go through AudioManager, so tests that touch both create both.
 * Expected volumes follow from linear fades, with tolerances where a sample falls in the middle of
 * one.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/audio/Audio_RiverSource.h"
#include "game/audio/LevelAudio.h"
#include "game/audio/MusicPlayer.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class MusicAndAmbienceTest : public testsupport::AudioFixture {
protected:
    // The source is set up before MusicPlayer joins the object, so the player has one to work
    // with, and playOnAwake is off so that nothing sounds until PlayMusic is called.
    MusicPlayer& Player() {
        GameObject& object = GameObject::Create("MusicPlayer");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        return object.AddComponent<MusicPlayer>();
    }

    // The source's own volume is set before Audio_RiverSource is added, because that component
    // derives the audible volume from it.
    AudioSource& RiverSound(float ownVolume) {
        GameObject& object = GameObject::Create("Audio_RiverSource");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.volume = ownVolume;
        object.AddComponent<Audio_RiverSource>();
        return source;
    }
};

TEST_F(MusicAndAmbienceTest, ALevelFadesThePlayingSongToSilenceOverThreeSecondsAndStopsIt) {
    MusicPlayer& music = Player();
    music.PlayMusic(Sound(Clip("SongA", 20.0f), 0.8f));
    Frames(3);
    ASSERT_TRUE(music.Source->isPlaying());
    ASSERT_FLOAT_EQ(music.Source->volume, 0.8f);
    music.FadeOut(3.0f);
    // 90 frames are 1.5 s, half of the three-second fade, so 0.8 has fallen to 0.4; the 92 that
    // follow bring the total to 182, just past the end at 180.
    Frames(90);
    EXPECT_NEAR(music.Source->volume, 0.4f, 0.02f);
    EXPECT_TRUE(music.Source->isPlaying());
    Frames(92);
    EXPECT_FLOAT_EQ(music.Source->volume, 0.0f);
    EXPECT_FALSE(music.Source->isPlaying());
}

TEST_F(MusicAndAmbienceTest, ASongStartedInSilenceComesInWithinAFewFramesAtItsVolume) {
    MusicPlayer& music = Player();
    music.PlayMusic(Sound(Clip("SongB", 20.0f), 0.6f));
    Frames(3);
    EXPECT_TRUE(music.Source->isPlaying());
    EXPECT_FLOAT_EQ(music.Source->volume, 0.6f);
}

TEST_F(MusicAndAmbienceTest, ANewSongFadesTheOldOneOutInASecondAndComesInDuringTheNext) {
    MusicPlayer& music = Player();
    const std::string first = Clip("SongC", 20.0f);
    const std::string second = Clip("SongD", 20.0f);
    music.PlayMusic(Sound(first, 1.0f));
    Frames(3);
    music.PlayMusic(Sound(second, 1.0f));
    // Half a second into the old song's fade-out, its clip is still on the source at half volume.
    Frames(30);
    EXPECT_EQ(music.Source->clip->name(), first);
    EXPECT_NEAR(music.Source->volume, 0.5f, 0.03f);
    // Now 90 frames after the change: the first 60 faded the old song out, and the next 30 brought
    // the new one halfway in. The last 40 frames carry it past the end at 120.
    Frames(60);
    EXPECT_EQ(music.Source->clip->name(), second);
    EXPECT_NEAR(music.Source->volume, 0.5f, 0.05f);
    Frames(40);
    EXPECT_FLOAT_EQ(music.Source->volume, 1.0f);
}

TEST_F(MusicAndAmbienceTest, ASongThatCouldNotBeMadeLeavesTheGameSilentAndSaysSoOnce) {
    MusicPlayer& music = Player();
    engine::LogCapture capture;
    // The maker returns null, which stands for a clip that failed; the song is requested before
    // the library is idle, so the player has to cope with the failure arriving later.
    engine::AudioClipLibrary::Shared().Make("SongFailed", [](std::stop_token) { return nullptr; });
    music.PlayMusic(Sound("SongFailed"));
    engine::AudioClipLibrary::Shared().WaitUntilIdle();
    Frames(5);
    // Asking again for the failed song must add no second message to the log.
    music.PlayMusic(Sound("SongFailed"));
    Frames(5);
    EXPECT_FALSE(music.Source->isPlaying());
    EXPECT_EQ(Lines(capture, "could not be made"), 1);
}

TEST_F(MusicAndAmbienceTest, LiftingATemporaryMuteNeverUnmutesMusicThePlayerMuted) {
    MusicPlayer& music = Player();
    AudioManager& audio = StartedManager();
    audio.SetMusicMuted(true);
    EXPECT_TRUE(music.Source->mute);
    audio.SetTemporaryMuted(true);
    audio.SetTemporaryMuted(false);
    EXPECT_TRUE(music.Source->mute);
    // With the player's own mute off, the same temporary mute must now both silence the music and
    // give it back.
    audio.SetMusicMuted(false);
    audio.SetTemporaryMuted(true);
    EXPECT_TRUE(music.Source->mute);
    audio.SetTemporaryMuted(false);
    EXPECT_FALSE(music.Source->mute);
}

TEST_F(MusicAndAmbienceTest, TheFirstMusicPlayerSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    // Loading this scene builds a second MusicPlayer, the later copy that has to give way to the
    // first.
    engine.scenes().Register("Plain", [this] { Player(); });
    MusicPlayer& first = Player();
    Frames(1);
    engine.scenes().RequestLoad("Plain");
    engine.scenes().LoadPending();
    // Gives the copy a frame to remove itself before the players are counted.
    Frames(1);
    EXPECT_EQ(MusicPlayer::Instance(), &first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<MusicPlayer>().size(), 1u);
}

TEST_F(MusicAndAmbienceTest, RiverSoundsFollowTheEffectsMuteByVolume) {
    AudioManager& audio = StartedManager();
    AudioSource& calm = RiverSound(1.0f);
    AudioSource& fast = RiverSound(0.5f);
    Frames(1);
    // Each river sound plays at 0.6 of its own volume: 1.0 gives 0.6 and 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(calm.volume, 0.6f);
    EXPECT_FLOAT_EQ(fast.volume, 0.3f);
    audio.SetSFXMuted(true);
    EXPECT_FLOAT_EQ(calm.volume, 0.0f);
    EXPECT_FLOAT_EQ(fast.volume, 0.0f);
    EXPECT_FALSE(calm.mute) << "silenced by volume, not by the mute flag";
    // The mute has overwritten both volumes with 0, so the way back to 0.6 and 0.3 needs each
    // sound's own volume remembered apart from the source.
    audio.SetSFXMuted(false);
    EXPECT_FLOAT_EQ(calm.volume, 0.6f);
    EXPECT_FLOAT_EQ(fast.volume, 0.3f);
}

TEST_F(MusicAndAmbienceTest, ASceneStartsItsAmbienceOnTheManagerAndItsMusicOnThePlayer) {
    MusicPlayer& music = Player();
    AudioManager& audio = StartedManager();
    auto& scene = GameObject::Create("LevelAudio").AddComponent<LevelAudio>();
    scene.m_ambient = Sound(Clip("SceneAmbience", 2.0f), 0.4f);
    scene.m_music = Sound(Clip("SceneSong", 20.0f), 0.7f);
    // 70 frames outlast the ambience's one-second fade, so both volumes can be compared exactly.
    Frames(70);
    EXPECT_EQ(audio.AmbientSource()->clip->name(), "SceneAmbience");
    EXPECT_FLOAT_EQ(audio.AmbientSource()->volume, 0.4f);
    EXPECT_EQ(music.Source->clip->name(), "SceneSong");
    EXPECT_FLOAT_EQ(music.Source->volume, 0.7f);
}

}  // namespace
