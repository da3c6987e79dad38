#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Music as note data, played through a General MIDI SoundFont by FluidSynth
// into a clip. Rendering takes seconds of CPU for minutes of music: run it on
// the AudioClipLibrary's worker, never in a frame. Thread-safe: each render
// has its own synthesiser.
class SoundFontSynth {
public:
    static constexpr int kFrequency = 44100;

    struct Note {
        double start = 0.0;   // seconds from the beginning of the piece
        double length = 0.0;  // seconds held
        int channel = 0;      // 0..15; 9 is General MIDI's percussion
        int key = 60;         // MIDI key, 60 = middle C
        int velocity = 100;   // 1..127
    };
    struct Instrument {
        int channel = 0;
        int program = 0;   // General MIDI program, 0-based
        int volume = 100;  // channel volume, 0..127
        int pan = 64;      // 0 left .. 127 right
    };
    struct Score {
        std::vector<Instrument> instruments;
        std::vector<Note> notes;
        double loopSeconds = 0.0;  // the piece's length; it repeats from its start
        double tailSeconds = 2.0;  // rendered past the end for the notes still ringing
    };

    // The first SoundFont under the folders Debian installs them to
    // (/usr/share/sounds/sf2, then sf3), preferring `preferred` names.
    static std::optional<std::filesystem::path> FindSoundFont(const std::vector<std::string>& preferred = {});

    // The score rendered at kFrequency as a mono clip of exactly loopSeconds.
    // What rings past the end is laid over the beginning, so the clip loops
    // without a seam. nullptr (with the reason logged) when the SoundFont
    // does not load, the score is empty, or `stop` was raised.
    static std::shared_ptr<const AudioClip> Render(std::string name, const Score& score,
                                                   const std::filesystem::path& soundFont,
                                                   std::stop_token stop);
};

}  // namespace engine
