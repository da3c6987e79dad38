#include <gtest/gtest.h>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelSet.h"
#include "engine/core/Log.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using content::LevelSet;

const LevelSet& ShippedLevels() {
    static const LevelSet levels = LevelSet::Load(LevelSet::DefaultFolder());
    return levels;
}

TEST(ShippedLevels, TheTutorialAndFifteenLevelsLoadInOrder) {
    engine::LogCapture log;
    const LevelSet& levels = ShippedLevels();
    EXPECT_TRUE(levels.tutorial.has_value());
    ASSERT_EQ(levels.levels.size(), 15u);
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const LevelDescription& level = levels.levels[i];
        EXPECT_EQ(level.index, static_cast<int>(i) + 1);
        EXPECT_EQ(level.leaderboardId, "Level_" + std::to_string(i + 1));
        EXPECT_GE(level.starLimit1, level.starLimit2);
        EXPECT_GE(level.starLimit2, level.starLimit3);
    }
}

class EveryLevel : public testsupport::KayakFixture, public ::testing::WithParamInterface<int> {
protected:
    const LevelDescription& Level() const {
        const int index = GetParam();
        return index == 0 ? *ShippedLevels().tutorial
                          : ShippedLevels().levels.at(static_cast<size_t>(index - 1));
    }
};

// Every level builds without an error line and the autopilot, paddling as a
// player does, reaches its finish; the star limits leave it at least one star.
TEST_P(EveryLevel, BuildsCleanlyAndTheAutopilotFinishesIt) {
    engine::LogCapture log;
    content::LevelBuilder::Build(Level());
    Steps(2);
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_NE(RiverCourse::Instance(), nullptr);
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_centreLine =
        RiverCourse::Instance()->CentreLine;
    GameManager::Instance()->StartGame();
    for (int step = 0;
         step < 150 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd; ++step) {
        Steps(1);
    }
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    if (GetParam() > 0) {
        EXPECT_LE(GameManager::Instance()->Timer(), Level().starLimit1);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, ::testing::Range(0, 16));

}  // namespace
