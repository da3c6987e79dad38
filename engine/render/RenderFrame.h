#pragma once

#include <cstdint>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"

namespace engine {

// What the passes of one rendered frame share: the GPU copies of meshes and
// textures, the frame's number (for freeing unused copies) and its count of
// draw calls and triangles.
struct RenderFrame {
    GpuMeshCache& meshes;
    GpuTextureCache& textures;
    uint64_t number = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int width = 0;  // pixels of the target
    int height = 0;
};

}  // namespace engine
