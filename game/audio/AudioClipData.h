#pragma once

#include <string>

// One sound as the game's data describes it. The clip is named until the
// engine plays sound; a record without a clip is not valid.
struct AudioClipData {
    std::string Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;

    bool IsValid() const { return !Clip.empty(); }
};
