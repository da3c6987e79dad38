#pragma once

#include <string>

#include "game/audio/AudioClipDataList.h"
#include "game/audio/SFX.h"

namespace content {

// Every sound of the game by name, and the records that point at them.
class GameSounds {
public:
    static constexpr int kStrokeVariations = 4;
    static constexpr int kSplashVariations = 3;
    static constexpr int kKnockVariations = 3;
    static constexpr const char* kMapSong = "MapSong";

    // Queues every effect and ambience on the clip library's worker, and the
    // map's song when a SoundFont is installed and sound can be heard (said
    // once when none is found). Costs nothing on the calling thread; later
    // calls find the sounds queued and do nothing.
    static void MakeAll();

    static ::SFX SFX();
    static AudioClipDataList Strokes();
    static AudioClipDataList Splashes();
    static AudioClipDataList Knocks();
    // The ambience of a landscape (LevelThemeType's number), or of the map for -1.
    static AudioClipData Ambience(int landscape);
    static AudioClipData Song();

private:
    static void MakeSong();
};

}  // namespace content
