#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/levels/RiverBuilder.h"
#include "engine/render/Material.h"

namespace content {

// The visible water of a river: chunks of a fine grid along the centre line,
// each a Water that drapes itself at the start onto the shaping objects laid
// here (the river's shape, and low humps of rough water where the river runs
// narrow), which then remove themselves. Chunks are short so that only the
// water near the kayak rides the waves. The first and last chunks go on
// round the bays at the river's ends (RiverEnd).
class RiverWater {
public:
    static constexpr float kChunkLength = 30.0f;  // metres of river per water mesh
    static constexpr float kCellLength = 1.0f;    // along the river, metres
    static constexpr float kCellWidth = 1.25f;    // across it, at most
    // The water reaches this far under each bank wall, so waves never open a gap.
    static constexpr float kUnderBank = 0.5f;
    // Rough water where the river is at most this share of its widest.
    static constexpr float kRapidsWidthShare = 0.8f;

    // `seed` places the humps of rough water the same way every time.
    static void Build(const std::vector<RiverPoint>& centreLine, std::shared_ptr<engine::Material> material,
                      uint64_t seed);
};

}  // namespace content
