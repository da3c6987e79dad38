/*
 * Draws every number from one shared generator, created on first use. Each call advances it, so
 * adding a draw anywhere shifts all later results. There is no lock around it.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {

// PCG-XSH-RR 64/32 (O'Neill): small, fast and statistically sound.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        // Clearing the state first makes the sequence depend on the seed alone, not on earlier
        // draws.
        m_state = 0;
        Next();
        m_state += seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + kIncrement;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Unbiased integer in 0..bound-1 (Lemire's rejection on the low bits).
    uint32_t Below(uint32_t bound) {
        // Equals 2^32 mod bound: for 10 it is 6, so 0..5 are redrawn. bound must not be 0.
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) {
                return r % bound;
            }
        }
    }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t m_state = 0;
};

Pcg32& Stream() {
    static Pcg32 stream{Random::kDefaultSeed};
    return stream;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Stream().Seed(seed);
}

float Random::value() {
    constexpr uint32_t kSteps = (1u << 24) - 1u;  // 24 bits: every step is exact in a float
    return static_cast<float>(Stream().Next() >> 8 & kSteps) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened first, because the span of two ints can overflow int.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Stream().Below(span)));
}

}  // namespace engine
