#pragma once

#include <vector>

#include "content/levels/LevelDescription.h"
#include "engine/math/Vector3.h"

namespace content {

// A short river for tests and for trying the kayak: a straight reach, a
// gentle bend to the right and a straight run to the finish line, with banks.
struct TestRiver {
    static constexpr float kHalfWidth = 5.0f;

    // The centre line, upstream first, about a metre apart.
    static std::vector<engine::Vector3> CentreLine();
    // Where the kayak starts, facing downstream.
    static engine::Vector3 StartPosition();

    // The river as a level: its course, camera framings, finish and start.
    static LevelDescription Description();
    // Builds it into the active scene, as the level builder builds any level.
    static void Build();
};

}  // namespace content
