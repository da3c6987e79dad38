/*
 * Checks the length and sample data of clips that are synthesized, converted from 16-bit PCM or
 * built from float samples, with no engine or device running. Length is the number of samples
 * divided by the frequency, and input that cannot be played gives an empty clip, not a null
 * pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;

TEST(AudioClipTest, SynthesizedClipsHaveTheirLengthsAndAudibleSamples) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<const AudioClip>()> make;
        float seconds;
    };
    const Case cases[] = {
        {"Splash", &AudioClip::Splash, 0.6f},
        {"Swish", &AudioClip::Swish, 0.3f},
        {"Blip", &AudioClip::Blip, 0.12f},
        {"Click", &AudioClip::Click, 0.03f},
        {"Tone", [] { return AudioClip::Tone(440.0f, 0.25f); }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        EXPECT_EQ(clip->name(), c.name);
        // A clip holds whole samples, so its length may miss the nominal one by up to one sample
        // period.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0f / AudioClip::kSynthesisFrequency);
        const auto& samples = clip->samples();
        // Compares magnitudes, so a deep negative sample counts as loud too.
        const float loudest = std::abs(*std::max_element(
            samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(loudest, 0.05f);
        EXPECT_LE(loudest, 1.0f);
    }
}

TEST(AudioClipTest, ToneWithoutDurationIsEmpty) {
    EXPECT_EQ(AudioClip::Tone(440.0f, 0.0f)->length(), 0.0f);
    EXPECT_EQ(AudioClip::Tone(440.0f, -1.0f)->samples().size(), 0u);
}

TEST(AudioClipTest, PcmRoundTripsAndSetsTheLengthFromTheFrequency) {
    // Five samples at 5 Hz last 1 s. Full scale is 32768, so 16384 becomes 0.5, and -16384 must
    // come back unchanged.
    const std::vector<int16_t> pcm{0, 16384, -16384, 32767, -32767};
    const auto clip = AudioClip::FromPcm16("Pcm", pcm, 5);
    EXPECT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->samples()[1], 0.5f);
    EXPECT_EQ(clip->ToPcm16()[2], -16384);
}

TEST(AudioClipTest, AnUnplayableFrequencyGivesAnEmptyClipAndAWarning) {
    engine::LogCapture capture;
    // Two samples are passed in, yet the length must be 0, as there is no frequency to divide by.
    const auto clip = AudioClip::FromSamples("Broken", {0.5f, 0.5f}, 0);
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_TRUE(capture.Contains("frequency 0", engine::LogLevel::Warning));
}

}  // namespace
