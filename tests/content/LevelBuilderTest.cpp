#include <gtest/gtest.h>

#include "content/levels/LevelBuilder.h"
#include "engine/core/Log.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/KinematicUntil.h"
#include "game/level_objects/MoveThroughWaypoints.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using engine::Vector3;

// A straight 100 m river with one of several kinds of object on it.
LevelDescription StraightRiver() {
    LevelDescription level;
    level.index = 1;
    level.leaderboardId = "Level_1";
    level.starLimit1 = 60;
    level.starLimit2 = 40;
    level.starLimit3 = 30;
    for (float z = -10.0f; z <= 100.0f; z += 5.0f) {
        level.centreLine.push_back({{0.0f, 0.0f, z}, 12.0f, 3.0f});
    }
    level.kayak.placement = {{0.0f, 0.3f, 0.0f}, 0.0f};
    level.camera.prewarm = {{0, 3, -6}, {4, 4, 4}, {0, 0.5f, 4}};
    level.camera.running = {{0, 4, -7}, {3, 5, 5}, {0, 0.5f, 6}};
    level.camera.levelEnd = {{3, 3, 5}, {2, 2, 2}, {0, 0.5f, 0}};
    level.checkpoints.push_back({{{0.0f, 0.3f, 40.0f}, 0.0f}});
    level.finish = {{{0.0f, 0.0f, 85.0f}, 0.0f}, 12.0f};
    level.geysers.push_back({{4.0f, 0.0f, 30.0f}, 1.0f, 1.0f, 1.0f, 20.0f, 1.0f, 3.0f, 0.0f});
    level.boostPads.push_back({{{-2.0f, 0.0f, 20.0f}, 0.0f}, {3, 2, 3}, 10.0f, 0.5f, 1.0f});
    level.props.push_back({{{3.0f, 0.3f, 50.0f}, 10.0f}, content::PropShape::Log});
    content::WaypointMover mover;
    mover.type = content::MoveType::PingPong;
    mover.waypoints = {{{-4.0f, 0.2f, 65.0f}, 0.0f, 2.0f}, {{4.0f, 0.2f, 65.0f}, 0.5f, 2.0f}};
    level.movers.push_back(mover);
    level.heldObstacles.push_back({{{-4.5f, 0.3f, 75.0f}, 0.0f}, content::PropShape::Box});
    return level;
}

using LevelBuilderTest = testsupport::KayakFixture;

TEST_F(LevelBuilderTest, ADescribedLevelBuildsWithoutErrorsAndCanBeFinished) {
    engine::LogCapture log;
    content::LevelBuilder::Build(StraightRiver());
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_NE(RiverCourse::Instance(), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<Geysir>(), nullptr);
    auto* mover = engine::Object::FindObjectOfType<MoveThroughWaypoints>();
    ASSERT_NE(mover, nullptr);
    const Vector3 moverStart = mover->transform().position();
    EXPECT_NE(engine::Object::FindObjectOfType<KinematicUntil>(), nullptr);
    Steps(50);  // halfway along its first 2-second leg
    EXPECT_GT((mover->transform().position() - moverStart).Magnitude(), 2.0f);

    Player::Instance()->gameObject().AddComponent<Autopilot>().m_centreLine =
        RiverCourse::Instance()->CentreLine;
    GameManager::Instance()->StartGame();
    for (int step = 0;
         step < 90 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd; ++step) {
        Steps(1);
    }
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
