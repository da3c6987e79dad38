/*
 * Picks one entry of a list at random, but only after checking that every entry names a clip.
 */
#include "game/audio/AudioClipDataList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/audio/AudioRandom.h"

AudioClipData* AudioClipDataList::GetRandomClip() {
    const bool allValid = std::all_of(AudioClips.begin(), AudioClips.end(),
                                      [](const AudioClipData& data) { return data.IsValid(); });
    // all_of is true for an empty list, so emptiness needs its own test.
    if (AudioClips.empty() || !allValid) {
        engine::Log::Error("Audio data is not valid!");
        return nullptr;
    }
    return &AudioClips[static_cast<size_t>(AudioRandom::Index(static_cast<int>(AudioClips.size())))];
}
