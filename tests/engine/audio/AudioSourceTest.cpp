/*
 * Checks when a source counts as playing and where its time stands, by stepping the engine in
 * fixed frames. The parameterized tests run once on the silent backend and once on a real device,
 * so both have to keep the same time. Source makes a speaker with a tone of known length, and
 * Seconds turns a duration into frames. The last tests build an engine of their own to check how
 * the audio system is installed and what happens when there is none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/StandardModules.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;

// Runs the same checks on the silent backend and, where a device opens, on
// the real one.
class AudioSourceTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The durations passed to Seconds are multiples of this step, so checks just before and just
    // after an end fall on whole frames.
    static constexpr float kFrame = 0.05f;

    // Starts from a bare engine, because the test parameter has to decide whether the standard
    // modules open a device. Echo is off during the install, so the backend's log line does not
    // clutter the test output.
    AudioSourceTest() : EngineFixture(std::nullopt) {
        engine::Log::SetEchoToStderr(false);
        engine::InstallStandardModules(engine, {.audioDevice = GetParam()});
        engine::Log::SetEchoToStderr(true);
    }

    void SetUp() override {
        // When no device opens, the system falls back to the silent backend, which the other
        // parameter already covers. The skip sits in SetUp because there it keeps the test body
        // from running.
        if (GetParam() && engine::AudioSystem::Current()->backendName() == "silent") {
            GTEST_SKIP() << "no audio device on this machine";
        }
    }

    engine::AudioSource& Source(float seconds) {
        engine::GameObject& object = engine::GameObject::Create("Speaker");
        object.AddComponent<engine::AudioListener>();
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        source.clip = AudioClip::Tone(440.0f, seconds);
        return source;
    }
    // The 0.5 rounds to the nearest frame: a quotient such as 17.9999 for 0.9 s would otherwise be
    // cut to 17 frames instead of 18.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_P(AudioSourceTest, AOneShotPlaysForItsLengthOverPitchInGameTime) {
    struct Case {
        float pitch;
        float timeScale;
        float realSeconds;
    };
    // The real duration is the clip length divided by pitch times time scale: 1 / (0.5 * 1) = 2 s,
    // and the same for pitch 1 at time scale 0.5.
    for (const Case& c :
         {Case{1.0f, 1.0f, 1.0f}, Case{2.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 2.0f}, Case{1.0f, 0.5f, 2.0f}}) {
        SCOPED_TRACE(std::to_string(c.pitch) + " at time scale " + std::to_string(c.timeScale));
        engine::Time::SetTimeScale(c.timeScale);
        engine::AudioSource& source = Source(1.0f);
        source.pitch = c.pitch;
        source.Play();
        // Checks 0.1 s before the expected end and then 0.1 s after it, so an end that comes too
        // early or too late fails.
        Seconds(c.realSeconds - 0.1f);
        EXPECT_TRUE(source.isPlaying());
        Seconds(0.2f);
        EXPECT_FALSE(source.isPlaying());
        // Reaching the end rewinds the source instead of leaving its time at the clip length.
        EXPECT_EQ(source.time(), 0.0f);
    }
}

TEST_P(AudioSourceTest, ALoopPlaysOnAndWrapsItsTime) {
    engine::AudioSource& source = Source(1.0f);
    source.loop = true;
    source.Play();
    Seconds(3.5f);
    EXPECT_TRUE(source.isPlaying());
    // Three whole passes drop out of the 3.5 s, which leaves 0.5.
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
}

TEST_P(AudioSourceTest, MuteKeepsTimeRunning) {
    engine::AudioSource& source = Source(1.0f);
    source.mute = true;
    source.Play();
    Seconds(0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    // 0.5 + 0.6 = 1.1 s, so a muted source still ends on time.
    Seconds(0.6f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PauseHoldsTheTimeUntilUnpaused) {
    engine::AudioSource& source = Source(1.0f);
    source.Play();
    Seconds(0.4f);
    source.Pause();
    // The pause is longer than the 0.6 s left in the clip, so time running on in secret would have
    // ended it. Played time is then 0.4 + 0.5 = 0.9 s, still playing, and 1.1 s after the last
    // step.
    Seconds(1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-3f);
    source.UnPause();
    Seconds(0.5f);
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, ASourceDestroyedWhilePlayingIsCleanedUp) {
    engine::AudioSource& source = Source(2.0f);
    source.spatialBlend = 1.0f;
    source.Play();
    // One frame lets the system take up the source, so that the counts of 0 below show a removal.
    Frames(1, kFrame);
    engine::AudioSystem& system = *engine::AudioSystem::Current();
    ASSERT_EQ(system.playingSourceCount(), 1);

    // Destruction is carried out within a frame and not by this call, so frames must run before
    // counting. The source reference must not be used after them.
    engine::Object::Destroy(source.gameObject());
    Frames(2, kFrame);
    EXPECT_EQ(system.sourceCount(), 0);
    EXPECT_EQ(system.playingSourceCount(), 0);
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectIsEnabled) {
    engine::GameObject& object = engine::GameObject::Create("Ambience");
    // Inactive while it is set up, so the clip is in place before the source is first enabled.
    // Activating starts it and deactivating stops it, both without a frame in between.
    object.SetActive(false);
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.clip = AudioClip::Splash();
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());

    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PlayingWithoutAClipOrWhileDisabledWarnsAndStaysSilent) {
    engine::AudioSource& source = Source(1.0f);
    engine::LogCapture capture;
    source.clip = nullptr;
    source.Play();
    EXPECT_TRUE(capture.Contains("no clip to play", engine::LogLevel::Warning));

    // With a clip set again, being disabled is the one reason left for refusing to play.
    source.clip = AudioClip::Click();
    source.SetEnabled(false);
    source.Play();
    EXPECT_TRUE(capture.Contains("cannot play while disabled", engine::LogLevel::Warning));
    EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

// A second install is refused before it chooses a backend, so it opens no
// device and logs no second line.
TEST(AudioSystemTest, NamesItsBackendInOneInfoLine) {
    // Created before the engine, so the line logged during Install is captured although its echo
    // is off.
    engine::LogCapture capture;
    engine::Log::SetEchoToStderr(false);
    {
        engine::Engine engine;
        engine::AudioSystem::Install(engine, false);
        EXPECT_THROW(engine::AudioSystem::Install(engine, false), std::logic_error);
    }
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1u);
    EXPECT_TRUE(capture.Contains("Audio: silent backend", engine::LogLevel::Info));
}

TEST(AudioSystemTest, ASourceWithoutAnAudioModuleSaysSoOnceAndStaysSilent) {
    engine::Engine engine;
    engine::LogCapture capture;
    engine::AudioSource& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.clip = AudioClip::Click();
    source.Play();
    // The frame gives the source a second chance to complain; the error must still be counted
    // once.
    engine.RunFrame(0.05f);

    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("No audio module is installed, so the engine::AudioSource of 'Speaker'",
                                 engine::LogLevel::Error));
}

}  // namespace
