#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// Places a level's pick-ups: its coins, its coin groups (five members shown
// per visit) and its hidden prizes, each prize the catalogue's own helmet or
// paddle on a chest, collected by tapping it.
class CollectibleBuilder {
public:
    // A coin's trigger radius: a kayak passing within about its own width of
    // the coin's middle picks it up.
    static constexpr float kCoinReach = 0.9f;

    static void Build(const LevelDescription& level);
};

}  // namespace content
