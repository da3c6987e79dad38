#include "game/scenes/LevelRandom.h"

#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"

namespace {

// splitmix64's finaliser: neighbouring inputs give unrelated outputs, so level
// 3 of seed 7 shares nothing with level 4, or with seed 8.
uint64_t Scrambled(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t RunSeed(uint64_t gameSeed, int levelIndex, int sceneLoadNumber) {
    const uint64_t level = Scrambled(Scrambled(gameSeed) ^ static_cast<uint64_t>(levelIndex));
    return Scrambled(level ^ static_cast<uint64_t>(sceneLoadNumber));
}

}  // namespace

void LevelRandom::BeginRun(int levelIndex) {
    engine::Random::InitState(
        RunSeed(s_gameSeed, levelIndex, engine::SceneManager::GetActiveScene().loadNumber()));
}
