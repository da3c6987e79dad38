#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// The level's ghost: the parking marker where a finished ghost glides to
// (on the water by the right bank, a few metres past the finish line, out of
// the way of a kayak still finishing) and the initializer that chooses and
// creates the ghost at once. Call it after the kayak is built (the ghost
// starts beside it) and before the scene's first frame.
void BuildGhostPlace(const LevelDescription& level);

}  // namespace content
