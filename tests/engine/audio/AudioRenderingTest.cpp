/*
 * Checks how clips are made by a library, rendered from a score through a SoundFont, and mixed
 * when a source plays them. The mixing tests run an engine that records its output to a WAV file,
 * read that file back and compare peak levels in chosen stretches. The recording interleaves two
 * channels at 44100 Hz, so second s begins at sample index 2 * 44100 * s. Bounds keep some
 * distance from the moment a sound ends, since buffering and resampling can shift it slightly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFontSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::AudioClipLibrary;
using engine::SoundFontSynth;

// The 16-bit samples of a WAV file the loopback recorder wrote (both channels).
std::vector<int16_t> ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    // Samples start after the 44 bytes of a plain PCM WAV header. The condition i + 1 < size
    // leaves out an odd last byte, and a file that did not open gives an empty result.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // Low byte first. Without the casts to uint8_t a low byte of 0x80 or more would be
        // sign-extended and overwrite the high byte. The bytes 0x00 0x40 give 16384.
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    }
    return samples;
}

// The mixer's dither leaves the lowest bit or so where nothing plays.
constexpr int kSilence = 2;

// Both bounds index interleaved samples, not stereo frames. The end is cut to the size of the
// recording, and an empty range gives 0, which would pass for silence; tests therefore also check
// the size or a loud stretch.
int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

// An amplitude of 0.5 is about 16384 in 16 bits, well above the 8000 the tests ask for. At 22050
// Hz the clip has half the rate of the recording, so the mixer has to resample it.
std::shared_ptr<const AudioClip> Sine(float frequency, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050.0f));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / 22050.0f);
    }
    return AudioClip::FromSamples("Sine", std::move(samples), 22050);
}

TEST(AudioClipLibraryTest, AMakerThatFailsOrThrowsLeavesItsSoundSilentAndIsSaidOnce) {
    AudioClipLibrary library;
    engine::LogCapture capture;
    library.Make("Fails", [](std::stop_token) { return nullptr; });
    library.Make("Throws", [](std::stop_token) -> std::shared_ptr<const AudioClip> {
        throw std::runtime_error("bad data");
    });
    library.Make("Works", [](std::stop_token) { return AudioClip::Click(); });
    // The name is already taken, so this maker must not replace the clip of the first.
    library.Make("Works", [](std::stop_token) { return AudioClip::Blip(); });
    // The states checked below are settled only once the makers have finished.
    library.WaitUntilIdle();
    EXPECT_EQ(library.StateOf("Fails"), AudioClipLibrary::State::Failed);
    EXPECT_EQ(library.StateOf("Throws"), AudioClipLibrary::State::Failed);
    EXPECT_EQ(library.Find("Fails"), nullptr);
    ASSERT_NE(library.Find("Works"), nullptr);
    EXPECT_EQ(library.Find("Works")->name(), "Click") << "a name made once keeps its clip";
    EXPECT_EQ(library.StateOf("Never"), AudioClipLibrary::State::Unknown);
    // One warning for the maker that returned null and one for the maker that threw.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
}

TEST(SoundFontSynthTest, ASongLoopsWithoutAStepAtItsSeam) {
    const auto soundFont = SoundFontSynth::FindSoundFont();
    if (!soundFont) {
        GTEST_SKIP() << "no SoundFont installed (scripts/install-deps.sh installs one)";
    }
    SoundFontSynth::Score score;
    score.instruments = {{0, 12, 100, 64}};
    score.loopSeconds = 2.0;
    // A note struck just before the end rings on over the seam.
    for (double start : {0.0, 0.5, 1.0, 1.8}) {
        score.notes.push_back({start, 0.4, 0, 72, 100});
    }
    const auto clip = SoundFontSynth::Render("Loop", score, *soundFont, {});
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& samples = clip->samples();
    // The note struck at 1.8 s lasts 0.4 s and so passes the end at 2 s, yet the clip must stay
    // exactly as long as the loop.
    ASSERT_EQ(samples.size(), static_cast<size_t>(2 * SoundFontSynth::kFrequency));
    float largestStep = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    // When the clip repeats, the last sample is followed by the first. That jump may be no larger
    // than the largest one between neighbours inside the clip, or the seam would be heard as a
    // click.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
    // Without this a clip that had faded to silence at its end would pass the seam check too.
    EXPECT_GT(std::fabs(samples.back()), 0.0f) << "the last note still rings at the seam";
}

TEST(SoundFontSynthTest, AMissingSoundFontOrAnEmptyScoreMakesNoClip) {
    engine::LogCapture capture;
    SoundFontSynth::Score score;
    score.loopSeconds = 1.0;
    EXPECT_EQ(SoundFontSynth::Render("Empty", score, "/nowhere.sf2", {}), nullptr);
    // With a note in the score, the SoundFont path is the one reason left for the failure.
    score.notes.push_back({0.0, 0.5, 0, 60, 100});
    EXPECT_EQ(SoundFontSynth::Render("NoFont", score, "/nowhere.sf2", {}), nullptr);
    EXPECT_TRUE(capture.Contains("did not load", engine::LogLevel::Warning));
}

class LoopbackTest : public ::testing::Test {
protected:
    // Plays `clip` from the first frame and renders `seconds` of 1/60 s frames.
    std::vector<int16_t> Record(std::shared_ptr<const AudioClip> clip, float seconds, bool loop) {
        const std::filesystem::path wav = folder.path() / "mix.wav";
        // The path must be set before Install, which takes up the recording. It is cleared right
        // afterwards so that engines installed later do not record as well.
        engine::AudioSystem::RecordTo(wav);
        {
            // The inner scope destroys the engine before ReadWav runs, so the file is finished by
            // the time it is read.
            engine::Engine engine;
            engine::AudioSystem& audio = engine::AudioSystem::Install(engine, false);
            engine::AudioSystem::RecordTo(std::nullopt);
            // Install was called with false, which elsewhere gives the silent backend, so the
            // recording must have replaced it.
            EXPECT_FALSE(audio.isSilent());
            auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
            source.clip = std::move(clip);
            source.loop = loop;
            source.Play();
            for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
                engine.RunFrame(1.0f / 60.0f);
            }
        }
        return ReadWav(wav);
    }

    testsupport::TempFolder folder;
};

TEST_F(LoopbackTest, AShortSoundIsWrittenForItsLengthAndThenSilence) {
    const std::vector<int16_t> mix = Record(Sine(440.0f, 0.5f), 1.0f, false);
    // 60 frames of 1/60 s give 1 s, which is 44100 samples for each of the two channels.
    EXPECT_EQ(mix.size(), 2u * 44100u);
    EXPECT_GT(Peak(mix, 0, 2 * 22050), 8000);
    // Stereo frame 26000 is at about 0.59 s, some 0.09 s after the sound has ended.
    EXPECT_LE(Peak(mix, 2 * 26000, mix.size()), kSilence);
}

// Past the first few streamed buffers: the stream was refilled frame by frame,
// and a looping one goes round.
TEST_F(LoopbackTest, ALongSoundIsStreamedToItsEndAndALoopingOneGoesRound) {
    const std::vector<int16_t> once = Record(Sine(220.0f, 9.0f), 10.0f, false);
    // Looks at the ninth second up to 1000 stereo frames before its end, so a stream that ran dry
    // early would show as silence here.
    EXPECT_GT(Peak(once, 2 * 44100 * 8, 2 * 44100 * 9 - 2000), 8000);
    EXPECT_LE(Peak(once, 2 * (44100 * 9 + 2000), once.size()), kSilence);
    const std::vector<int16_t> looped = Record(Sine(220.0f, 9.0f), 12.0f, true);
    // The window from 10 s to 11 s lies in the second pass of the 9 s clip.
    EXPECT_GT(Peak(looped, 2 * 44100 * 10, 2 * 44100 * 11), 8000);
}

}  // namespace
