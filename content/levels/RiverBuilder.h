#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/levels/LevelThemeType.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Bounds.h"

namespace content {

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
// bank (one collider per segment, drawn as one mesh), a bay at each end (the
// basin at the mouth, past the finish, holds what drifts on: RiverEnd), the
// landscape's ground, scenery and rocks beyond the walls and round the ends,
// and the course for whoever follows it. The ground is solid and covers the
// level's bounds, so nothing leaves the world. The river's material goes to
// the scene's River, when there is one. At least two points.
class RiverBuilder {
public:
    static constexpr float kBankThickness = 1.0f;
    // The level's bounds reach this far beyond the river's water on every
    // side, farther than anything in a level throws a kayak; the ground
    // reaches kGroundMargin beyond them.
    static constexpr float kLevelMargin = 30.0f;
    static constexpr float kGroundMargin = 20.0f;

    // The surface of the banks and islands: wet rock that a boat slides along
    // rather than sticks to, so one pressed bow first against it can still
    // turn away.
    static std::shared_ptr<engine::PhysicMaterial> ShoreMaterial();

    // `levelIndex` seeds everything placed at random, so a level looks the same every time.
    static void Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape, int levelIndex);

    // The box round the river's water, its ends' included, grown by
    // kLevelMargin across; it reaches down to the lowest ground there is.
    static engine::Bounds LevelBounds(const std::vector<RiverPoint>& centreLine);
};

}  // namespace content
