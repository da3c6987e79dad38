#pragma once

#include "content/levels/SeededRandom.h"
#include "content/models/ModelAssembly.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace content {

// The pieces of scenery along the banks, each standing on its origin on level
// ground and drawn from the random stream in size and shape, so that no two
// look alike. Sizes are at a placement scale of 1.
enum class SceneryModel {
    Palm,           // jungle: a leaning trunk of 4 to 6 m with a crown of fronds
    BroadleafTree,  // jungle: a trunk with a round crown, 3.5 to 5.5 m
    Bush,           // jungle: a clump of leafy domes about 1 m high
    SnowyFir,       // winter: three tiers of needles with snow on them, 3.5 to 6 m
    SnowBank,       // winter: drifts of snow, low and wide
    IceFloe,        // winter: slabs of ice stranded on the bank, tilted
    BasaltColumns,  // volcanic: a cluster of dark six-sided columns up to 4 m
    LavaCrack,      // volcanic: a glowing zigzag fissure about 4 m long
    AshMound,       // volcanic: a low grey heap of ash
    Reeds,          // swamp: a tuft of reeds and bulrushes up to 2 m
    DeadTree,       // swamp: a bare grey trunk with a few broken branches
    MurkyPool,      // swamp: a dark pool with a muddy rim, on flat ground
};

// How far the piece reaches from its origin across the ground, in metres.
float ReachOf(SceneryModel model);

// Adds one piece placed by `placement`: its lit parts to `lit`, whatever
// glows to `glowing`.
void AddSceneryModel(SceneryModel model, const engine::Matrix4x4& placement, SeededRandom& random,
                     ModelAssembly& lit, ModelAssembly& glowing);

// A rounded boulder that reaches at most `radius` from its centre in every
// direction (so that it can lie against a wall without poking through).
void AddBoulder(float radius, const engine::Matrix4x4& placement, const engine::Color& color,
                SeededRandom& random, ModelAssembly& into);

}  // namespace content
