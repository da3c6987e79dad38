#pragma once

#include "content/map/MapLayout.h"

namespace content {

// The map's world without its nodes: rolling ground in each level's colours
// (blending where one landscape meets the next), the river along the path in
// each level's water, each landscape's scenery and boulders along the banks,
// and the sun and sky of the first level. Nothing of it is solid, so a tap
// reaches only the nodes. Placed from a fixed seed, the same every visit,
// and merged into one mesh per level's band and material.
class MapLandscape {
public:
    static void Build(const MapLayout& layout);
};

}  // namespace content
