#pragma once

#include <vector>

#include "content/levels/RiverBuilder.h"
#include "engine/render/Bounds.h"

namespace content {

class GroundSlabs;
class Landform;

// The land beyond the reach of the river's own ground, out over a level's
// area: the landform's hills on a square grid, a little lower than the banks'
// ground so that it stays under it where the two overlap, and solid like it
// within the level's bounds, so that whatever lands anywhere in the level
// lands on ground. It leaves open what the banks' ground covers well.
class Hinterland {
public:
    static constexpr float kCellSize = 5.0f;  // metres

    // Over the level's bounds `level` and RiverBuilder::kGroundMargin beyond
    // them (in x and z), round the river of `centreLine`; the cells within
    // `level` go into `solid`.
    static void Build(const std::vector<RiverPoint>& centreLine, const Landform& land,
                      const engine::Bounds& level, GroundSlabs& solid);
};

}  // namespace content
