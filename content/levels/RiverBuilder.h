#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace content {

enum class LevelThemeType;

// One point of a river's centre line, with the river's width there and the
// height of its banks above the water.
struct RiverPoint {
    engine::Vector3 position;
    float width = 10.0f;
    float bankHeight = 3.0f;
};

// Turns a centre line into a river: the bed the kayak floats on (an undrawn
// collider on the "River" layer that ray casts find), the visible water that
// drapes itself over the river's shape and rides its waves, a wall along each
// bank (one collider per segment, drawn as one mesh), the landscape's scenery
// and rocks beyond the walls, and the course for whoever follows it. The
// river's material goes to the scene's River, when there is one. At least two
// points.
class RiverBuilder {
public:
    static constexpr float kBankThickness = 1.0f;

    // The surface of the banks and islands: wet rock that a boat slides along
    // rather than sticks to, so one pressed bow first against it can still
    // turn away.
    static std::shared_ptr<engine::PhysicMaterial> ShoreMaterial();

    // `levelIndex` seeds everything placed at random, so a level looks the same every time.
    static void Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape, int levelIndex);
};

}  // namespace content
