#pragma once

namespace content {

// The particle effects of a level: each hazard's and boost pad's effect, the
// finish's confetti and every pick-up's sparkle, attached to what the level
// builder made (the kayak brings its own). Effects only watch, and
// draw from random streams of their own, so a race is the same with them or
// without them.
class LevelEffects {
public:
    // A level or the tutorial, after the level builder made its objects.
    static void Build();

private:
    static void DressHazards();
    static void DressBoosts();
    static void DressFinish();
    static void DressCollectibles();
};

}  // namespace content
