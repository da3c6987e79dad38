#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Smooth 2D gradient noise (Perlin's improved noise) in 0..1 with a mean of
// about 0.5. Deterministic: the same point always gives the same value.
class Perlin {
public:
    static float Noise(float x, float y);
    // The hash table behind the noise, for a shader that draws the same pattern.
    static const std::array<uint8_t, 256>& Permutation();
};

}  // namespace engine
