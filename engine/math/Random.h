#pragma once

#include <cstdint>

namespace engine {

// Uniform random numbers for game code. One process-wide stream (PCG32), so a
// run seeded with InitState repeats exactly; unseeded it starts from the
// system's entropy source.
class Random {
public:
    static void InitState(uint64_t seed);

    // Uniform in 0..1, both ends included.
    static float value();
    // Uniform in min..max, both ends included.
    static float Range(float min, float max);
    // Uniform integer in min..maxExclusive-1; min when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
