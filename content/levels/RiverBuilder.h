#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

// One point of a river's centre line, with the river's width there and the
// height of its banks above the water.
struct RiverPoint {
    engine::Vector3 position;
    float width = 10.0f;
    float bankHeight = 3.0f;
};

struct RiverLook {
    engine::Color water{0.16f, 0.45f, 0.70f, 1.0f};
    engine::Color bank{0.33f, 0.55f, 0.25f, 1.0f};
};

// Turns a centre line into a river: the bed the kayak floats on (a collider
// on the "River" layer that ray casts find, drawn as the water), and a wall
// along each bank (one collider per segment, drawn as one mesh), plus the
// course for whoever follows it. At least two points.
class RiverBuilder {
public:
    static void Build(const std::vector<RiverPoint>& centreLine, const RiverLook& look = {});
};

}  // namespace content
