#pragma once

#include "engine/audio/SoundFontSynth.h"

namespace content {

// The map's song as note data: a bright tune for marimba, steel drums,
// pizzicato strings and light percussion, 64 bars at 120 beats a minute
// (128 seconds), written to go round from its last bar into its first.
class MapSong {
public:
    static constexpr double kSecondsPerBeat = 0.5;
    static constexpr int kBars = 64;

    static engine::SoundFontSynth::Score Score();
};

}  // namespace content
