#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "game/scenes/LevelRandom.h"
#include "tests/support/EngineFixture.h"

namespace {

using Draws = std::array<int, 8>;

class LevelRandomTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        for (const char* scene : {"Level3", "Level4"}) {
            engine.scenes().Register(scene, [] {});
        }
    }
    void TearDown() override { LevelRandom::SetGameSeed(LevelRandom::kDefaultGameSeed); }

    // What a run of `level` draws first, in a fresh load of `scene`.
    Draws RunDraws(const std::string& scene, int level) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
        LevelRandom::BeginRun(level);
        Draws draws;
        for (int& draw : draws) {
            draw = engine::Random::Range(0, 1000);
        }
        return draws;
    }
};

TEST_F(LevelRandomTest, ARunDrawsTheSameWhateverWasDrawnBeforeIt) {
    const Draws first = RunDraws("Level3", 3);
    engine::Random::Range(0, 1000);
    LevelRandom::BeginRun(3);  // the same run begun again, after other draws
    for (const int draw : first) {
        EXPECT_EQ(engine::Random::Range(0, 1000), draw);
    }
}

// Each of the level, the visit and the game's seed gives a run other numbers.
TEST_F(LevelRandomTest, AnotherLevelVisitOrGameSeedDrawsOtherwise) {
    const Draws level3 = RunDraws("Level3", 3);
    EXPECT_NE(RunDraws("Level4", 4), level3);
    EXPECT_NE(RunDraws("Level3", 3), level3) << "the second visit";
    LevelRandom::SetGameSeed(2);
    EXPECT_NE(RunDraws("Level3", 3), level3);
}

}  // namespace
