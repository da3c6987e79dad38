#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/UploadIdentity.h"

namespace engine {

// An RGBA8 image in memory. The renderer uploads it on first use and again
// whenever `version` changes, so code that edits the pixels (a font atlas
// growing) bumps the version.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows bottom to top
    uint64_t version = 0;
    bool smooth = true;             // linear filtering
    bool repeat = false;            // wrap instead of clamp
    UploadIdentity uploadIdentity;  // renewed by every copy, so a copy uploads on its own

    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
