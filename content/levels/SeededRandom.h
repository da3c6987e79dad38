#pragma once

#include <cstdint>

namespace content {

// A random stream of a builder's own (splitmix64), so that what a level builds
// from its seed is the same on every run and never draws from, or disturbs,
// the game's shared random numbers.
class SeededRandom {
public:
    // Streams of one seed are independent of each other (a builder draws each
    // kind of thing from its own, so retuning one never moves another).
    explicit SeededRandom(uint64_t seed, uint32_t stream = 0) : m_state(seed ^ (uint64_t{stream} << 32)) {}

    // Uniform in 0..1 (1 excluded).
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // -1 or 1, evenly.
    float Sign() { return Value() < 0.5f ? -1.0f : 1.0f; }

private:
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

}  // namespace content
