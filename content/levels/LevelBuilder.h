#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// Builds a level scene from its description: the river, the kayak at its
// start, the run and its camera, checkpoints, the finish, the level's objects
// and the race HUD. The run draws its random numbers from a stream of its own
// (LevelRandom).
class LevelBuilder {
public:
    static void Build(const LevelDescription& level);
    // The finish trigger across the river with its posts and flag.
    static void BuildFinish(const FinishLine& line);
};

}  // namespace content
