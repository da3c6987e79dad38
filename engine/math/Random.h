#pragma once

#include <cstdint>

namespace engine {

// Uniform random numbers for game code, from one stream (PCG32). Every engine
// starts the stream at kDefaultSeed, so a run repeats exactly; InitState
// restarts it from another seed (a test's, or a level run's own).
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 1;

    static void InitState(uint64_t seed);

    // Uniform in 0..1, both ends included.
    static float value();
    // Uniform in min..max, both ends included.
    static float Range(float min, float max);
    // Uniform integer in min..maxExclusive-1; min when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
