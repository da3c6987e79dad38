#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory. Clips are data: share them
// (std::shared_ptr<const AudioClip>) between every source that plays them.
class AudioClip {
public:
    static constexpr int kSynthesisFrequency = 22050;

    // Samples in -1..1 (values outside are clipped when played).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                        int frequency);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, const std::vector<int16_t>& samples,
                                                      int frequency);

    // Short sounds made in code, so the game needs no sound files.
    static std::shared_ptr<const AudioClip> Splash();  // 0.6 s of falling, darkening water noise
    static std::shared_ptr<const AudioClip> Swish();   // 0.3 s of swelling and fading air noise
    static std::shared_ptr<const AudioClip> Blip();    // 0.12 s rising beep
    static std::shared_ptr<const AudioClip> Click();   // 0.03 s tick
    // A sine of `frequency` Hz, faded in and out over a few milliseconds so it
    // does not crack; empty for a non-positive duration.
    static std::shared_ptr<const AudioClip> Tone(float frequency, float seconds);

    const std::string& name() const { return m_name; }
    int frequency() const { return m_frequency; }
    const std::vector<float>& samples() const { return m_samples; }
    float length() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_frequency); }
    // Unique per clip made in this run, for caches of device buffers.
    uint64_t id() const { return m_id; }

    std::vector<int16_t> ToPcm16() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    std::string m_name;
    std::vector<float> m_samples;
    int m_frequency;
    uint64_t m_id;
};

}  // namespace engine
