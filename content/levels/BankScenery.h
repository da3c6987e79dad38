#pragma once

#include <cstdint>
#include <vector>

#include "content/levels/RiverBuilder.h"

namespace content {

class GroundSlabs;
class Landform;

// What lies beyond the bank walls, by landscape: the ground (the landform
// along each bank, solid from the walls' outer faces out past the level's
// bounds in `solid`, so that a kayak thrown over a bank lands on it), plants and stones on it, and a crest of
// boulders along each wall top (solid, so that a kayak thrown high is kept in; none of them reaches over the
// water). Placed from the seed the same way every time, never over the river, and merged into one mesh per
// stretch of river and material so that it costs a few draws.
class BankScenery {
public:
    static constexpr float kChunkLength = 60.0f;  // metres of river per merged mesh

    static void Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape,
                      const Landform& land, GroundSlabs& solid, uint64_t seed);
};

}  // namespace content
