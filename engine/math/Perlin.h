#pragma once

namespace engine {

// Smooth 2D gradient noise (Perlin's improved noise) in 0..1 with a mean of
// about 0.5. Deterministic: the same point always gives the same value.
class Perlin {
public:
    static float Noise(float x, float y);
};

}  // namespace engine
