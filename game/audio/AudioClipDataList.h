#pragma once

#include <vector>

#include "game/audio/AudioClipData.h"

// Sounds of one kind, one of which is picked at random each time, so that a
// repeated sound does not sound mechanical.
struct AudioClipDataList {
    std::vector<AudioClipData> AudioClips;

    // A uniformly random entry when every entry has a clip; otherwise logs
    // "Audio data is not valid!" and returns nullptr. Valid until the list changes.
    AudioClipData* GetRandomClip();
};
