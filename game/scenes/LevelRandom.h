#pragma once

#include <cstdint>

// Where a level run's random numbers come from (the coin groups' choice, the
// animals' clips, …). Each run of a level or the tutorial restarts the game's
// random stream from a seed of its own, made from the game's seed, the level
// and which load of its scene this is. So a run repeats exactly for the same
// seed, whatever was drawn before it (on the map, in the frames spent waiting
// for the network), and a later visit in the same session still places things
// differently.
class LevelRandom {
public:
    static constexpr uint64_t kDefaultGameSeed = 1;

    // The game's seed (the --seed option); set once at start-up.
    static void SetGameSeed(uint64_t seed) { s_gameSeed = seed; }

    // Restarts the game's random stream for a run of level `levelIndex` (0:
    // the tutorial) in the scene being loaded; call before the level's
    // objects are built.
    static void BeginRun(int levelIndex);

private:
    static inline uint64_t s_gameSeed = kDefaultGameSeed;
};
