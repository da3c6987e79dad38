/*
 * Steps one process-wide 64-bit state on every draw and maps the result to an index or a float
 * range.
 */
#include "game/audio/AudioRandom.h"

#include <cstdint>

namespace {

// xorshift64*: small, fast and plenty for picking sounds.
uint64_t s_state = 0x2545F4914F6CDD1Dull;

uint32_t Next() {
    s_state ^= s_state >> 12;
    s_state ^= s_state << 25;
    s_state ^= s_state >> 27;
    return static_cast<uint32_t>((s_state * 0x2545F4914F6CDD1Dull) >> 32);
}

}  // namespace

int AudioRandom::Index(int count) {
    if (count < 1) {
        return 0;
    }
    return static_cast<int>(Next() % static_cast<uint32_t>(count));
}

float AudioRandom::Range(float min, float max) {
    // The divisor is the largest value Next() can give, so unit reaches 1 and max itself can come
    // out.
    const float unit = static_cast<float>(Next()) / 4294967295.0f;
    return min + (max - min) * unit;
}
