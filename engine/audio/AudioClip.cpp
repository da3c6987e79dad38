/*
 * Builds mono clips from given samples or from formulas. The factories all end in FromSamples,
 * which replaces a frequency below 1, so length() never divides by zero. The synthesized sounds
 * work out a sample count from their duration, evaluate a waveform at each sample's time and shape
 * it with an envelope. Those made of noise start a fresh generator each time and therefore come
 * out identical on every call.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> s_nextClipId{1};

// The same noise every run, so synthesized sounds never change between builds.
class Noise {
public:
    float Next() {
        // A xorshift step: from a non-zero seed the state never reaches 0, where it would stay for
        // good.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Maps the 32-bit range to -1..1: a state of 2^30 gives 0.5 - 1 = -0.5.
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state = 0x9E3779B9u;
};

// 0.12 s gives 2646 samples. A negative duration gives 0 instead of being cast to a huge unsigned
// count.
size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * AudioClip::kSynthesisFrequency));
}

float SecondsAt(size_t index) {
    return static_cast<float>(index) / static_cast<float>(AudioClip::kSynthesisFrequency);
}

// Filtered noise is quiet or loud depending on the filter; it is scaled to
// this peak so every noise sound sits at the same level.
constexpr float kNoisePeak = 0.8f;

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // Silent or empty input ends here, since the factor would divide by zero. Otherwise a loudest
    // sample of 0.2 and a peak of 0.8 scale everything by 4.
    if (loudest <= 0.0f) {
        return;
    }
    for (float& sample : samples) {
        sample *= peak / loudest;
    }
}

// Noise through a one-pole low-pass whose openness (0..1) and loudness follow
// the given shapes of time.
template <class Openness, class Envelope>
std::vector<float> FilteredNoise(float seconds, Openness openness, Envelope envelope) {
    Noise noise;
    std::vector<float> samples(SampleCount(seconds));
    float filtered = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = SecondsAt(i);
        // Moves part of the way towards fresh noise. An openness of 1 passes the noise unchanged;
        // 0.05 follows it slowly and keeps mostly the low frequencies.
        filtered += openness(t) * (noise.Next() - filtered);
        samples[i] = filtered * envelope(t);
    }
    // Scaling comes after the envelope, so the peak holds for the finished sound and not just for
    // the raw noise.
    ScaleToPeak(samples, kNoisePeak);
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_frequency(frequency), m_id(s_nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int frequency) {
    if (frequency < 1) {
        Log::Warning("AudioClip '" + name + "': frequency " + std::to_string(frequency) +
                     " is not playable; the clip is left empty");
        samples.clear();
        frequency = kSynthesisFrequency;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<int16_t>& samples,
                                                      int frequency) {
    std::vector<float> converted(samples.size());
    // -32768 becomes exactly -1 and 32767 just under 1. ToPcm16 multiplies by 32767 instead, so a
    // round trip is not exact: 32767 comes back as 32766.
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
    return FromSamples(std::move(name), std::move(converted), frequency);
}

std::shared_ptr<const AudioClip> AudioClip::Splash() {
    constexpr float kSeconds = 0.6f;
    // Openness falls from 0.65 towards 0.05, so the noise gets duller as it fades. Loudness ramps
    // up over the first 10 ms to avoid a hard start, then decays to about 0.03 of full level at
    // 0.6 s.
    auto samples = FilteredNoise(
        kSeconds, [](float t) { return 0.6f * std::exp(-4.0f * t) + 0.05f; },
        [](float t) { return std::min(t / 0.01f, 1.0f) * std::exp(-6.0f * t); });
    return FromSamples("Splash", std::move(samples), kSynthesisFrequency);
}

std::shared_ptr<const AudioClip> AudioClip::Swish() {
    constexpr float kSeconds = 0.3f;
    // Both shapes follow half a sine wave: openness rises from 0.08 to 0.48 at 0.15 s and falls
    // back, while the squared loudness starts at 0 and ends near it.
    auto samples = FilteredNoise(
        kSeconds, [](float t) { return 0.08f + 0.4f * std::sin(Mathf::PI * t / kSeconds); },
        [](float t) { return std::pow(std::sin(Mathf::PI * t / kSeconds), 2.0f); });
    return FromSamples("Swish", std::move(samples), kSynthesisFrequency);
}

std::shared_ptr<const AudioClip> AudioClip::Blip() {
    constexpr float kSeconds = 0.12f;
    std::vector<float> samples(SampleCount(kSeconds));
    float phase = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = SecondsAt(i);
        const float frequency = Mathf::Lerp(880.0f, 1320.0f, t / kSeconds);
        // The phase is summed step by step because the frequency changes. Using sin(2 * PI *
        // frequency * t) with the sliding frequency would sweep too far, reaching 1760 Hz at the
        // end instead of 1320.
        phase += 2.0f * Mathf::PI * frequency / kSynthesisFrequency;
        samples[i] = 0.5f * std::sin(phase) * std::min(t / 0.005f, 1.0f) * std::exp(-20.0f * t);
    }
    return FromSamples("Blip", std::move(samples), kSynthesisFrequency);
}

std::shared_ptr<const AudioClip> AudioClip::Click() {
    constexpr float kSeconds = 0.03f;
    Noise noise;
    std::vector<float> samples(SampleCount(kSeconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = SecondsAt(i);
        // There is no fade-in, so the noise starts abruptly and makes the tick. The decay leaves
        // about 0.01 of the level at 0.03 s, so the end needs no fade of its own.
        const float body = 0.6f * std::sin(2.0f * Mathf::PI * 2000.0f * t) + 0.4f * noise.Next();
        samples[i] = 0.7f * body * std::exp(-150.0f * t);
    }
    return FromSamples("Click", std::move(samples), kSynthesisFrequency);
}

std::shared_ptr<const AudioClip> AudioClip::Tone(float frequency, float seconds) {
    constexpr float kFadeSeconds = 0.005f;
    std::vector<float> samples(SampleCount(seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = SecondsAt(i);
        // The smallest value wins: in a 0.1 s tone, 2.5 ms gives 0.5 on the way in and 98 ms gives
        // 0.4 on the way out. Tones shorter than 10 ms never reach full level.
        const float fade = std::min({1.0f, t / kFadeSeconds, (seconds - t) / kFadeSeconds});
        samples[i] = 0.5f * fade * std::sin(2.0f * Mathf::PI * frequency * t);
    }
    return FromSamples("Tone", std::move(samples), kSynthesisFrequency);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm(m_samples.size());
    std::transform(m_samples.begin(), m_samples.end(), pcm.begin(), [](float sample) {
        // Clamping has to come first: a sample of 1.5 would scale to about 49150, which does not
        // fit into 16 bits.
        return static_cast<int16_t>(std::lround(Mathf::Clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace engine
