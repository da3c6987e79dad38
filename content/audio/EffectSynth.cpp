/*
 * Computes the game's sound effects and background loops from formulas. A sound is built as a
 * vector of samples, by shaping filtered noise, evaluating a function of time or adding notes, and
 * then goes through Make, which sets its loudness and wraps it in a clip; loops pass through
 * MakeLoop first. Generators and filters are local to each call, so the same arguments give the
 * same samples. Many lengths appear twice, in the buffer and in the envelope, and must be changed
 * together.
 */
#include "content/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

constexpr int kRate = engine::AudioClip::kSynthesisFrequency;
constexpr float kTwoPi = 6.28318530718f;

// White noise that repeats for a seed.
class Noise {
public:
    // Xorshift never leaves state 0, so the added constant keeps seed 0 usable; the multiplication
    // spreads neighbouring seeds, such as those of two variations, far apart.
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }
    // Uniform in 0..1, for the variations' own choices.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t m_state;
};

// A state-variable filter: low-pass and band-pass outputs of one input.
class Filter {
public:
    // Despite its name, `resonance` damps: it scales how much of the band is subtracted, so a
    // larger value gives a wider, flatter band. The cutoff is capped at a fifth of the sample rate
    // because the recursion turns unstable when f grows too large.
    void Step(float input, float cutoff, float resonance) {
        const float f = 2.0f * std::sin(3.14159265f * std::min(cutoff, kRate * 0.2f) / kRate);
        m_low += f * m_band;
        const float high = input - m_low - resonance * m_band;
        m_band += f * high;
    }
    float low() const { return m_low; }
    float band() const { return m_band; }

private:
    float m_low = 0.0f;
    float m_band = 0.0f;
};

size_t Count(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

float At(size_t i) {
    return static_cast<float>(i) / kRate;
}

float Attack(float t, float seconds) {
    return std::min(t / seconds, 1.0f);
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    if (loudest > 0.0f) {
        for (float& sample : samples) {
            sample *= peak / loudest;
        }
    }
}

// Because of this scaling, gains inside a sound only set the balance between its parts; `peak`
// alone sets how loud the clip gets.
EffectSynth::Clip Make(std::string name, std::vector<float> samples, float peak) {
    ScaleToPeak(samples, peak);
    return engine::AudioClip::FromSamples(std::move(name), std::move(samples), kRate);
}

// Renders `seconds + fade` and lays the extra fade over the beginning with an
// equal-power cross-fade, so the end runs into the start without a step.
EffectSynth::Clip MakeLoop(std::string name, std::vector<float> samples, float fadeSeconds, float peak) {
    const size_t fade = Count(fadeSeconds);
    // The input must be at least as long as the fade, or this unsigned subtraction wraps.
    const size_t length = samples.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the result is samples[length], the very sample that followed the new last one;
        // by the end of the fade the original beginning has taken over. The squares of the two
        // weights add up to 1, which keeps the level of unrelated noise steady.
        samples[i] = samples[i] * std::sin(1.5707963f * x) + samples[length + i] * std::cos(1.5707963f * x);
    }
    samples.resize(length);
    return Make(std::move(name), std::move(samples), peak);
}

// One sample per step from `sample(t, noise)`: the loop every sound shares.
template <class Sample>
std::vector<float> Synthesise(float seconds, uint32_t seed, Sample sample) {
    Noise noise(seed);
    std::vector<float> samples(Count(seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = sample(At(i), noise);
    }
    return samples;
}

// Noise through a band-pass whose centre and loudness follow shapes of time.
template <class Centre, class Envelope>
std::vector<float> BandNoise(uint32_t seed, float seconds, float resonance, Centre centre,
                             Envelope envelope) {
    Noise noise(seed);
    Filter filter;
    std::vector<float> samples(Count(seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = At(i);
        filter.Step(noise.Next(), centre(t), resonance);
        samples[i] = filter.band() * envelope(t);
    }
    return samples;
}

// A sine with a decaying envelope and a little second harmonic, added into `out`.
void AddNote(std::vector<float>& out, float start, float frequency, float decay, float gain) {
    // The note has no length of its own: it rings until the buffer ends, so its decay must suit
    // the time left after `start`.
    for (size_t i = Count(start); i < out.size(); ++i) {
        const float t = At(i) - start;
        const float envelope = Attack(t, 0.004f) * std::exp(-decay * t);
        out[i] += gain * envelope *
                  (std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t));
    }
}

}  // namespace

// The centre settles at 500 to 900 Hz from 1200 Hz above. For variations 0 to 9 the noise seeds
// (from 1) and the pick seeds here and below (from 11, 21 and 31) never coincide.
EffectSynth::Clip EffectSynth::Stroke(int variation) {
    Noise pick(static_cast<uint32_t>(variation) + 11u);
    const float centre = 500.0f + 400.0f * pick.Unit();
    auto samples = BandNoise(
        static_cast<uint32_t>(variation) + 1u, 0.35f, 0.8f,
        [centre](float t) { return centre + 1200.0f * std::exp(-8.0f * t); },
        [](float t) { return Attack(t, 0.02f) * std::exp(-9.0f * t); });
    return Make("Stroke" + std::to_string(variation), std::move(samples), 0.6f);
}

EffectSynth::Clip EffectSynth::Splash(int variation) {
    Noise pick(static_cast<uint32_t>(variation) + 21u);
    const float top = 2500.0f + 1500.0f * pick.Unit();
    auto samples = BandNoise(
        static_cast<uint32_t>(variation) + 101u, 0.7f, 1.2f,
        [top](float t) { return 300.0f + top * std::exp(-5.0f * t); },
        [](float t) { return Attack(t, 0.008f) * std::exp(-5.5f * t); });
    return Make("Splash" + std::to_string(variation), std::move(samples), 0.7f);
}

EffectSynth::Clip EffectSynth::Knock(int variation) {
    Noise pick(static_cast<uint32_t>(variation) + 31u);
    const float body = 110.0f + 60.0f * pick.Unit();
    auto samples = Synthesise(0.25f, static_cast<uint32_t>(variation) + 201u, [body](float t, Noise& noise) {
        // The factor 1 - 0.5t inside the phase makes the pitch body * (1 - t), so a 120 Hz knock
        // has sunk to 90 Hz when the clip ends at 0.25 s.
        const float thump = std::sin(kTwoPi * body * t * (1.0f - 0.5f * t)) * std::exp(-22.0f * t);
        return thump + 0.3f * noise.Next() * std::exp(-60.0f * t);
    });
    return Make("Knock" + std::to_string(variation), std::move(samples), 0.8f);
}

EffectSynth::Clip EffectSynth::Whoosh(int variation) {
    // Each variation sweeps 900 Hz higher: variation 0 peaks at 3400 Hz halfway through, variation
    // 2 at 5200 Hz.
    const float rise = 1.0f + 0.3f * static_cast<float>(variation);
    auto samples = BandNoise(
        static_cast<uint32_t>(variation) + 301u, 0.5f, 0.5f,
        [rise](float t) { return 400.0f + 3000.0f * rise * std::sin(3.14159265f * t / 0.5f); },
        [](float t) { return std::pow(std::sin(3.14159265f * t / 0.5f), 2.0f); });
    return Make("Whoosh" + std::to_string(variation), std::move(samples), 0.7f);
}

EffectSynth::Clip EffectSynth::Blip(int variation) {
    std::vector<float> samples(Count(0.3f));
    // One semitone up per variation, so 12 doubles the base to 1760 Hz.
    const float base = 880.0f * std::pow(2.0f, static_cast<float>(variation) / 12.0f);
    AddNote(samples, 0.0f, base, 14.0f, 0.5f);
    AddNote(samples, 0.07f, base * 1.5f, 12.0f, 0.5f);
    return Make("Blip" + std::to_string(variation), std::move(samples), 0.6f);
}

EffectSynth::Clip EffectSynth::Chime(int variation) {
    std::vector<float> samples(Count(1.4f));
    const float base = 523.25f * std::pow(2.0f, static_cast<float>(variation) / 12.0f);
    const float steps[] = {1.0f, 1.25f, 1.5f, 2.0f};
    for (int i = 0; i < 4; ++i) {
        AddNote(samples, 0.11f * static_cast<float>(i), base * steps[i], 4.0f, 0.4f);
    }
    return Make("Chime" + std::to_string(variation), std::move(samples), 0.6f);
}

EffectSynth::Clip EffectSynth::Buzz() {
    auto samples = Synthesise(0.35f, 0u, [](float t, Noise&) {
        const float square = std::sin(kTwoPi * 140.0f * t) > 0.0f ? 1.0f : -1.0f;
        // The last factor closes the clip over its final 0.05 s, since a square wave cut off at
        // full level would click.
        return 0.5f * square * Attack(t, 0.005f) * std::min(1.0f, (0.35f - t) / 0.05f);
    });
    return Make("Buzz", std::move(samples), 0.4f);
}

EffectSynth::Clip EffectSynth::Tick(int variation) {
    const float tone = 1800.0f + 500.0f * static_cast<float>(variation);
    auto samples = Synthesise(0.04f, static_cast<uint32_t>(variation) + 401u, [tone](float t, Noise& noise) {
        return (0.7f * std::sin(kTwoPi * tone * t) + 0.3f * noise.Next()) * std::exp(-130.0f * t);
    });
    return Make("Tick" + std::to_string(variation), std::move(samples), 0.5f);
}

EffectSynth::Clip EffectSynth::GeyserBurst(int variation) {
    auto samples = BandNoise(
        static_cast<uint32_t>(variation) + 501u, 2.0f, 0.4f,
        [](float t) { return 1500.0f + 2500.0f * std::exp(-1.5f * t); },
        [](float t) { return Attack(t, 0.05f) * std::min(1.0f, (2.0f - t) / 0.6f); });
    return Make("GeyserBurst" + std::to_string(variation), std::move(samples), 0.8f);
}

EffectSynth::Clip EffectSynth::Blast(int variation) {
    // Lives outside the lambda because it must carry its state from one sample to the next.
    Filter filter;
    auto samples =
        Synthesise(1.5f, static_cast<uint32_t>(variation) + 601u, [&filter](float t, Noise& noise) {
            filter.Step(noise.Next(), 200.0f + 3000.0f * std::exp(-6.0f * t), 0.7f);
            // The pitch is 55 * (1 - 0.6t) Hz, down to 5.5 Hz at 1.5 s; in a clip longer than
            // about 1.67 s it would pass 0 and rise again.
            const float boom = std::sin(kTwoPi * 55.0f * t * (1.0f - 0.3f * t)) * std::exp(-3.0f * t);
            return (filter.low() + 0.8f * boom) * Attack(t, 0.003f) * std::exp(-2.2f * t);
        });
    return Make("Blast" + std::to_string(variation), std::move(samples), 0.9f);
}

EffectSynth::Clip EffectSynth::CurtainSweep() {
    auto samples = BandNoise(
        701u, 1.0f, 0.6f, [](float t) { return 300.0f + 2500.0f * t; },
        [](float t) { return std::pow(std::sin(3.14159265f * t), 2.0f); });
    return Make("CurtainSweep", std::move(samples), 0.5f);
}

EffectSynth::Clip EffectSynth::Growl(int variation) {
    const float pitch = 70.0f + 25.0f * static_cast<float>(variation);
    auto samples = Synthesise(0.6f, static_cast<uint32_t>(variation) + 801u, [pitch](float t, Noise& noise) {
        const float rough = 1.0f + 0.4f * noise.Next();
        // The noise shifts the phase in proportion to t, so the growl roughens as it goes: at 70
        // Hz the shift nears a third of a cycle either way by 0.6 s.
        return std::sin(kTwoPi * pitch * t * (1.0f + 0.02f * rough)) * std::sin(3.14159265f * t / 0.6f);
    });
    return Make("Growl" + std::to_string(variation), std::move(samples), 0.6f);
}

EffectSynth::Clip EffectSynth::TickTock() {
    std::vector<float> samples(Count(1.0f));
    for (int beat = 0; beat < 2; ++beat) {
        const float start = 0.5f * static_cast<float>(beat);
        const float tone = beat == 0 ? 2400.0f : 1700.0f;
        // Samples outside the two beats keep the 0 they were created with. The later beat ends at
        // 0.55 s, well inside the one-second buffer.
        for (size_t i = Count(start); i < Count(start + 0.05f); ++i) {
            const float t = At(i) - start;
            samples[i] = std::sin(kTwoPi * tone * t) * std::exp(-90.0f * t);
        }
    }
    return Make("TickTock", std::move(samples), 0.5f);
}

EffectSynth::Clip EffectSynth::Swirl() {
    constexpr float kFade = 0.5f;
    // The centre repeats every 2 s and the loudness every 1 s, so both fit the 4 s loop whole, and
    // the tail laid over the beginning is at the same point of its swing.
    auto samples = BandNoise(
        901u, 4.0f + kFade, 0.3f, [](float t) { return 500.0f + 250.0f * std::sin(kTwoPi * t / 2.0f); },
        [](float t) { return 0.7f + 0.3f * std::sin(kTwoPi * t); });
    return MakeLoop("Swirl", std::move(samples), kFade, 0.6f);
}

// Brown noise (integrated white noise, leaking back to 0) with a slow gain
// drift; brighter water lets more of its hiss through.
EffectSynth::Clip EffectSynth::River(float brightness) {
    constexpr float kSeconds = 6.0f;
    constexpr float kFade = 1.0f;
    Noise noise(1001u + static_cast<uint32_t>(brightness * 10.0f));
    Filter filter;
    std::vector<float> samples(Count(kSeconds + kFade));
    float brown = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = At(i);
        const float white = noise.Next();
        // The leak keeps the sum bounded: input within -1..1 can bring it to about 10 at most
        // (0.05 / 0.005), where a plain running sum would wander off.
        brown = 0.995f * brown + 0.05f * white;
        filter.Step(white, 1200.0f + 2500.0f * brightness, 1.0f);
        // Stays within 0.6 to 1. The 7 s swing does not fit the 6 s loop, but the 3 s one does and
        // is 0 at the seam, so the drift is 0.8 on both sides.
        const float drift = 0.8f + 0.2f * std::sin(kTwoPi * t / 3.0f) * std::sin(kTwoPi * t / 7.0f);
        samples[i] = drift * (brown + (0.1f + 0.4f * brightness) * filter.band());
    }
    return MakeLoop(brightness > 0.5f ? "RiverFast" : "River", std::move(samples), kFade, 0.7f);
}

namespace {

// Short calls laid over a bed: birds chirp up, frogs croak low.
void AddCalls(std::vector<float>& out, Noise& pick, int count, float low, float high, float length,
              float sweep) {
    for (int call = 0; call < count; ++call) {
        const float start = pick.Unit() * (At(out.size()) - length - 0.1f);
        const float pitch = low + (high - low) * pick.Unit();
        float phase = 0.0f;
        for (size_t i = Count(start); i < Count(start + length) && i < out.size(); ++i) {
            const float t = At(i) - start;
            // The phase is summed step by step because the pitch moves during the call, ending at
            // pitch * (1 + sweep): with 0.6 a 3000 Hz chirp ends at 4800 Hz, with -0.3 a 200 Hz
            // croak at 140 Hz.
            phase += kTwoPi * pitch * (1.0f + sweep * t / length) / kRate;
            out[i] += 0.25f * std::sin(phase) * std::sin(3.14159265f * t / length);
        }
    }
}

}  // namespace

EffectSynth::Clip EffectSynth::Ambience(int landscape) {
    constexpr float kSeconds = 12.0f;
    constexpr float kFade = 1.5f;
    Noise noise(1101u + static_cast<uint32_t>(landscape));
    Noise pick(1201u + static_cast<uint32_t>(landscape));
    Filter filter;
    std::vector<float> samples(Count(kSeconds + kFade));
    // The bed: wind for winter, a low rumble for volcanoes, a soft hiss of leaves elsewhere.
    const float centre[] = {2500.0f, 700.0f, 90.0f, 1500.0f, 2000.0f};
    // These levels count against the calls, which peak at 0.25 each; landscapes 1 and 2 have no
    // calls, so there the final scaling cancels them.
    const float bed[] = {0.15f, 0.9f, 1.0f, 0.2f, 0.12f};
    // Numbers outside 0..4 use the nearest entry, but the seeds above take the raw number: 7 gets
    // the bed, calls and name of 4 with different noise.
    const int index = std::clamp(landscape, 0, 4);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = At(i);
        const float gust = 0.6f + 0.4f * std::sin(kTwoPi * t / 6.5f) * std::sin(kTwoPi * t / 2.3f);
        // Gust runs from 0.2 to 1, so landscape 1's centre moves between 490 and 1050 Hz along
        // with its loudness.
        filter.Step(noise.Next(), centre[index] * (index == 1 ? gust + 0.5f : 1.0f), 0.5f);
        samples[i] = bed[index] * gust * filter.band();
    }
    switch (index) {
        case 0:  // jungle: birds and insects
            AddCalls(samples, pick, 14, 2200.0f, 4200.0f, 0.12f, 0.6f);
            AddCalls(samples, pick, 6, 5000.0f, 6000.0f, 0.6f, 0.02f);
            break;
        case 3:  // swamp: frogs and reeds
            AddCalls(samples, pick, 12, 180.0f, 320.0f, 0.18f, -0.3f);
            break;
        case 4:  // the map: a few birds
            AddCalls(samples, pick, 6, 2500.0f, 3800.0f, 0.1f, 0.5f);
            break;
        default:
            break;
    }
    // The calls are already mixed in, so one that falls in the last 1.5 s is heard over the loop's
    // beginning instead of being lost.
    return MakeLoop("Ambience" + std::to_string(index), std::move(samples), kFade, 0.5f);
}

}  // namespace content
