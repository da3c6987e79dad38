#pragma once

#include <string>

// One sound as the game's data describes it. The clip is named: the clips
// themselves are made in the background (GameClips), so data can point at a
// sound before it exists. A record without a clip is not valid.
struct AudioClipData {
    std::string Clip;
    float Volume = 1.0f;  // 0..1
    float Pitch = 1.0f;   // 1 = as made
    bool Loop = false;

    bool IsValid() const { return !Clip.empty(); }
    void Initialize(std::string clip, float volume, float pitch, bool loop) {
        Clip = std::move(clip);
        Volume = volume;
        Pitch = pitch;
        Loop = loop;
    }
};
