/*
 * Turns a score of timed notes into a looping mono clip by running FluidSynth offline. Render
 * flattens the notes into a sorted list of on and off events, feeds them to a synth between short
 * blocks of audio, folds the ringing tail over the start, scales the peak and hands the samples to
 * AudioClip. Each render builds its own Synth; only the log routing is shared between them.
 * Instruments are set before the first block, and a font that fails to load or a stop request ends
 * in nullptr.
 */
#include "engine/audio/SoundFontSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 64;  // note timing is exact to 1.5 ms
constexpr float kPeak = 0.7f;     // the song leaves room for effects on top

struct Event {
    int64_t frame = 0;
    bool on = false;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

// Note-offs sort before note-ons of the same frame, so a repeated key restarts.
std::vector<Event> EventsOf(const SoundFontSynth::Score& score) {
    std::vector<Event> events;
    events.reserve(score.notes.size() * 2);
    for (const SoundFontSynth::Note& note : score.notes) {
        // A note at 0.5 s held for 0.25 s gives frames 22050 and 33075. The end is rounded from
        // start plus length, not from the length alone, so rounding errors do not add up.
        const auto on = static_cast<int64_t>(std::llround(note.start * SoundFontSynth::kFrequency));
        const auto off =
            static_cast<int64_t>(std::llround((note.start + note.length) * SoundFontSynth::kFrequency));
        // The floor of 1 matters: MIDI reads a note-on with velocity 0 as a note-off.
        events.push_back({on, true, note.channel, note.key, std::clamp(note.velocity, 1, 127)});
        // A note of no length still ends one frame after it starts. With both events on one frame
        // its off would sort before its on, and the key would never be released.
        events.push_back({std::max(off, on + 1), false, note.channel, note.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

// Owns one FluidSynth instance for one render.
class Synth {
public:
    // The settings must be filled in before the synth is made, because it takes its sample rate
    // from them at creation. A failed creation or font load only leaves loaded() false, so check
    // that before any other call.
    explicit Synth(const std::filesystem::path& soundFont) {
        m_settings = new_fluid_settings();
        fluid_settings_setnum(m_settings, "synth.sample-rate", SoundFontSynth::kFrequency);
        fluid_settings_setint(m_settings, "synth.reverb.active", 1);
        fluid_settings_setint(m_settings, "synth.chorus.active", 0);
        m_synth = new_fluid_synth(m_settings);
        m_loaded = m_synth != nullptr && fluid_synth_sfload(m_synth, soundFont.c_str(), 1) != FLUID_FAILED;
    }
    // The synth goes first because it still refers to the settings.
    ~Synth() {
        if (m_synth != nullptr) {
            delete_fluid_synth(m_synth);
        }
        delete_fluid_settings(m_settings);
    }
    // A copy would free the same two FluidSynth objects twice.
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    bool loaded() const { return m_loaded; }

    // Controllers 7 and 10 are MIDI's channel volume and pan.
    void Set(const SoundFontSynth::Instrument& instrument) {
        fluid_synth_program_change(m_synth, instrument.channel, instrument.program);
        fluid_synth_cc(m_synth, instrument.channel, 7, instrument.volume);
        fluid_synth_cc(m_synth, instrument.channel, 10, instrument.pan);
    }
    void Play(const Event& event) {
        if (event.on) {
            fluid_synth_noteon(m_synth, event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(m_synth, event.channel, event.key);
        }
    }
    // Mixes `frames` stereo frames down to mono into `out`.
    void Write(float* left, float* right, int frames, float* out) {
        // Both channels are written from offset 0 with a stride of 1, so left and right must each
        // hold at least `frames` samples.
        fluid_synth_write_float(m_synth, frames, left, 0, 1, right, 0, 1);
        for (int i = 0; i < frames; ++i) {
            out[i] = 0.5f * (left[i] + right[i]);
        }
    }

private:
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    bool m_loaded = false;
};

// Renders block by block and checks for a stop before each one; an empty result tells the caller
// it was stopped.
std::vector<float> RenderFrames(Synth& synth, const std::vector<Event>& events, int64_t total,
                                const std::stop_token& stop) {
    std::vector<float> mono(static_cast<size_t>(total));
    float left[kBlockFrames];
    float right[kBlockFrames];
    size_t next = 0;
    for (int64_t frame = 0; frame < total; frame += kBlockFrames) {
        if (stop.stop_requested()) {
            return {};
        }
        // Events take effect only at block starts, so they can be late but never early: one at
        // frame 65 waits for the block at 128.
        while (next < events.size() && events[next].frame <= frame) {
            synth.Play(events[next++]);
        }
        // The last block may be short: a total of 100 frames is written as 64 and then 36, which
        // keeps the write inside `mono`.
        const int frames = static_cast<int>(std::min<int64_t>(kBlockFrames, total - frame));
        synth.Write(left, right, frames, mono.data() + frame);
    }
    return mono;
}

// What rings past the loop's end is added to its beginning: the sound at the
// seam is then what it would be if the piece really went round.
void FoldTail(std::vector<float>& samples, size_t loopFrames) {
    // With a loop of 1000 frames, sample 1005 is added to sample 5.
    for (size_t i = loopFrames; i < samples.size(); ++i) {
        samples[i - loopFrames] += samples[i];
    }
    samples.resize(loopFrames);
}

// Scales the loudest sample to kPeak, so a peak of 1.4 halves everything. Silence is left alone,
// which avoids dividing by zero.
void Normalise(std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    if (loudest > 0.0f) {
        for (float& sample : samples) {
            sample *= kPeak / loudest;
        }
    }
}

// FluidSynth's own messages go to the game's log, warnings and errors only.
void RouteFluidLog() {
    // FluidSynth's log functions are process-wide, so they are set once; a static's initialisation
    // is thread-safe even when two renders begin together.
    static const bool routed = [] {
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        auto toLog = [](int, const char* message, void*) {
            Log::Warning(std::string("FluidSynth: ") + message);
        };
        fluid_set_log_function(FLUID_WARN, toLog, nullptr);
        fluid_set_log_function(FLUID_ERR, toLog, nullptr);
        fluid_set_log_function(FLUID_PANIC, toLog, nullptr);
        return true;
    }();
    (void)routed;
}

}  // namespace

std::optional<std::filesystem::path> SoundFontSynth::FindSoundFont(
    const std::vector<std::string>& preferred) {
    std::vector<std::filesystem::path> found;
    for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/sounds/sf3"}) {
        std::error_code error;
        // With the error code, a missing folder is an empty range instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(error) && (extension == ".sf2" || extension == ".sf3")) {
                found.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting makes the choice repeatable and puts the sf2 folder
    // ahead of sf3.
    std::sort(found.begin(), found.end());
    // The order of `preferred` decides, not the order of the files found.
    for (const std::string& name : preferred) {
        auto match = std::find_if(found.begin(), found.end(),
                                  [&](const std::filesystem::path& path) { return path.filename() == name; });
        if (match != found.end()) {
            return *match;
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

std::shared_ptr<const AudioClip> SoundFontSynth::Render(std::string name, const Score& score,
                                                        const std::filesystem::path& soundFont,
                                                        std::stop_token stop) {
    if (score.notes.empty() || score.loopSeconds <= 0.0) {
        Log::Warning("Music '" + name + "' has no notes to play");
        return nullptr;
    }
    RouteFluidLog();
    Synth synth(soundFont);
    if (!synth.loaded()) {
        Log::Warning("Music '" + name + "': the SoundFont '" + soundFont.string() + "' did not load");
        return nullptr;
    }
    for (const Instrument& instrument : score.instruments) {
        synth.Set(instrument);
    }
    const auto loopFrames = static_cast<int64_t>(std::llround(score.loopSeconds * kFrequency));
    // A negative tail counts as none. A 10 s loop with a 2 s tail renders 529200 frames, of which
    // 441000 remain after folding.
    const auto tailFrames = static_cast<int64_t>(std::llround(std::max(score.tailSeconds, 0.0) * kFrequency));
    std::vector<float> samples = RenderFrames(synth, EventsOf(score), loopFrames + tailFrames, stop);
    if (samples.empty()) {
        return nullptr;
    }
    FoldTail(samples, static_cast<size_t>(loopFrames));
    // Must follow the fold, since adding the tail can raise the peak.
    Normalise(samples);
    return AudioClip::FromSamples(std::move(name), std::move(samples), kFrequency);
}

}  // namespace engine
