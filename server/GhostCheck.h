#pragma once

#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace social {

struct GhostLimits {
    int maxFrames = 6000;    // ten minutes at the game's ten samples a second
    double maxSpeed = 30.0;  // metres per second between two frames; a boosted kayak stays far below
};

// Whether an uploaded ghost is what the game records: the members of the
// ghost JSON with their types, frames in increasing time, and no jump between
// two frames faster than a boat can go.
class GhostCheck {
public:
    struct Outcome {
        std::string problem;         // why the ghost is refused, for the player; empty when accepted
        double lastFrameTime = 0.0;  // seconds
    };

    // `levelId` is the level the ghost is uploaded for; a ghost naming
    // another level is refused.
    static Outcome Check(const engine::Json& ghost, std::string_view levelId, const GhostLimits& limits);
};

}  // namespace social
