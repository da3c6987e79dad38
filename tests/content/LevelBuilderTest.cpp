/*
 * Builds levels from descriptions written in code, steps the simulation, and checks that the
 * objects appear, do their work and leave a river that can be finished. The descriptions are
 * layered: a bare river is the base, and the others add objects, creatures or an island to a copy
 * of it. A level is built and stepped before its objects are looked up, since they are found
 * through the running scene. Races are driven by an autopilot on the line the river course hands
 * out, and where errors are counted, the log capture opens before the build so that it hears both
 * building and racing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"
#include "game/kayak/RiverCourse.h"
#include "game/level_objects/Animal.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/GrabbingObject.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/InputCollectible.h"
#include "game/level_objects/KinematicUntil.h"
#include "game/level_objects/MoveThroughWaypoints.h"
#include "game/save/GameSave.h"
#include "game/shop/CustomHelmet.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using engine::Vector3;

// A straight 100 m river with its start, camera, checkpoint and finish.
LevelDescription BareRiver() {
    LevelDescription level;
    level.index = 1;
    level.leaderboardId = "Level_1";
    // The limits fall from one to the next, as the level file parser demands of a file; a
    // description made in code does not pass through that check.
    level.starLimit1 = 60;
    level.starLimit2 = 40;
    level.starLimit3 = 30;
    // Steps of 5 are exact in a float, so the last point lands on 100 and the loop gives 23
    // points. The river begins 10 m behind the kayak and runs 15 m past the finish at z 85.
    for (float z = -10.0f; z <= 100.0f; z += 5.0f) {
        level.centreLine.push_back({{0.0f, 0.0f, z}, 12.0f, 3.0f});
    }
    level.kayak.placement = {{0.0f, 0.3f, 0.0f}, 0.0f};
    level.camera.prewarm = {{0, 3, -6}, {4, 4, 4}, {0, 0.5f, 4}};
    level.camera.running = {{0, 4, -7}, {3, 5, 5}, {0, 0.5f, 6}};
    level.camera.levelEnd = {{3, 3, 5}, {2, 2, 2}, {0, 0.5f, 0}};
    level.checkpoints.push_back({{{0.0f, 0.3f, 40.0f}, 0.0f}});
    level.finish = {{{0.0f, 0.0f, 85.0f}, 0.0f}, 12.0f};
    return level;
}

// The bare river with one of several kinds of object on it.
LevelDescription StraightRiver() {
    LevelDescription level = BareRiver();
    level.geysers.push_back({{4.0f, 0.0f, 30.0f}, 1.0f, 1.0f, 1.0f, 20.0f, 1.0f, 3.0f, 0.0f});
    level.boostPads.push_back({{{-2.0f, 0.0f, 20.0f}, 0.0f}, {3, 2, 3}, 10.0f, 0.5f, 1.0f});
    level.props.push_back({{{3.0f, 0.3f, 50.0f}, 10.0f}, content::PropShape::Log});
    content::WaypointMover mover;
    mover.type = content::MoveType::PingPong;
    // The two stops lie 8 m apart across the river and each has a move time of 2 seconds, which
    // the first test relies on when it measures the mover after one second.
    mover.waypoints = {{{-4.0f, 0.2f, 65.0f}, 0.0f, 2.0f}, {{4.0f, 0.2f, 65.0f}, 0.5f, 2.0f}};
    level.movers.push_back(mover);
    level.heldObstacles.push_back({{{-4.5f, 0.3f, 75.0f}, 0.0f}, content::PropShape::Box});
    return level;
}

class LevelBuilderTest : public testsupport::KayakFixture {
protected:
    // Lets the autopilot paddle the built level to its finish.
    void RaceToTheFinish(
        int maxSteps, const std::function<void()>& eachStep = [] {}) {
        // Player and river course must already exist, so the level has to be built before this is
        // called. The autopilot gets its line before the game starts. The loop ends at the finish
        // or when the steps run out and reports neither, so callers check the state themselves.
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
            RiverCourse::Instance()->LineToFollow();
        GameManager::Instance()->StartGame();
        for (int step = 0;
             step < maxSteps && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd;
             ++step) {
            Steps(1);
            // Runs after the step, so the callback also sees the step that ends the level.
            eachStep();
        }
    }
};

TEST_F(LevelBuilderTest, ADescribedLevelBuildsWithoutErrorsAndCanBeFinished) {
    engine::LogCapture log;
    content::LevelBuilder::Build(StraightRiver());
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Fatal checks, because the race below dereferences both instances.
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_NE(RiverCourse::Instance(), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<Geysir>(), nullptr);
    auto* mover = engine::Object::FindObjectOfType<MoveThroughWaypoints>();
    ASSERT_NE(mover, nullptr);
    const Vector3 moverStart = mover->transform().position();
    EXPECT_NE(engine::Object::FindObjectOfType<KinematicUntil>(), nullptr);
    Steps(50);  // halfway along its first 2-second leg
    // After one second of a 2-second leg of 8 m the mover should be about 4 m on; the bound of 2 m
    // leaves room for uneven speed along the leg.
    EXPECT_GT((mover->transform().position() - moverStart).Magnitude(), 2.0f);

    // 50 steps make a second, so the race may take at most 90 seconds.
    RaceToTheFinish(90 * 50);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Coins on the racing line, a group across it, a prize on the bank, a
// creature reaching across the line and two animals of the landscape.
LevelDescription RiverWithPickUpsAndCreatures() {
    LevelDescription level = BareRiver();
    level.theme = content::LevelThemeType::Winter;
    for (float z : {20.0f, 24.0f, 28.0f}) {
        level.coins.push_back({{0.0f, 0.5f, z}});
    }
    content::CoinGroup group;
    // Seven members, from x -3 to 3, of which five are shown. With only five members every visit
    // would show the same ones, and the test of a later visit would have nothing to compare.
    for (float x = -3.0f; x <= 3.0f; x += 1.0f) {
        group.members.push_back({x, 0.5f, 35.0f});
    }
    level.coinGroups.push_back(group);
    level.prizes.push_back({{6.5f, 3.0f, 45.0f}, "Golden", ""});
    content::GrabbingCreature grabber;
    // Turned by -90 degrees, the creature at x 3.5 faces the middle of the river. An area 3 m
    // ahead of it is centred at x 0.5, and its depth of 5 m covers x -2 to 3, so the kayak's line
    // at x 0 runs through it.
    grabber.placement = {{3.5f, 0.0f, 60.0f}, -90.0f};
    grabber.hasArea = true;
    grabber.areaOffset = {0.0f, 0.0f, 3.0f};
    grabber.areaSize = {3.0f, 3.0f, 5.0f};
    level.grabbers.push_back(grabber);
    level.animals.push_back({{{6.5f, 3.0f, 30.0f}, -135.0f}, content::AnimalAnimation::Walk});
    level.animals.push_back({{{-5.0f, 0.0f, 50.0f}, 135.0f}, content::AnimalAnimation::Swim});
    return level;
}

TEST_F(LevelBuilderTest, PlacesPickUpsAndCreaturesThatDoTheirWorkInTheRace) {
    engine::LogCapture log;
    content::LevelBuilder::Build(RiverWithPickUpsAndCreatures());
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // With true the search also counts inactive objects: 3 single coins and 7 group members make
    // 10. Without it, 3 and the 5 members shown make 8.
    EXPECT_EQ(engine::Object::FindObjectsOfType<IngameCollectible>(true).size(), 10u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<IngameCollectible>().size(), 8u);  // five of the group
    const auto* prize = engine::Object::FindObjectOfType<InputCollectible>();
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->m_prizeHelmet);
    EXPECT_EQ(prize->m_prizeHelmet->Name(), "Golden");
    EXPECT_FALSE(prize->m_prizePaddle);
    const std::vector<Animal*> animals = engine::Object::FindObjectsOfType<Animal>();
    ASSERT_EQ(animals.size(), 2u);
    for (const Animal* animal : animals) {
        // The order in which the animals are found is not relied on; each must play the clip that
        // belongs to its own type.
        const char* kind = animal->m_type == Animal::AnimationType::Walk ? "Walk" : "Swim";
        EXPECT_TRUE(animal->GetComponent<engine::Animation>()->IsPlaying(kind)) << kind;
    }
    const auto* grabber = engine::Object::FindObjectOfType<GrabbingObject>();
    ASSERT_NE(grabber, nullptr);

    RaceToTheFinish(90 * 50);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    // A lower bound: the three coins on the line are certain, while the group may add more,
    // depending on which members are shown.
    EXPECT_GE(GameSave::GetCoins(), 3);
    EXPECT_TRUE(grabber->IsGrabbed());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Each visit of a level places its coin group anew, from the run's own
// random numbers.
TEST_F(LevelBuilderTest, ALaterVisitShowsOtherMembersOfTheCoinGroup) {
    const LevelDescription level = RiverWithPickUpsAndCreatures();
    // Here engine is the fixture's member, while engine:: still names the namespace, because a
    // name before :: is looked up among namespaces and types only. The lambda holds the level by
    // reference, so the level must outlive both visits.
    engine.scenes().Register("Level1", [&level] { content::LevelBuilder::Build(level); });
    const auto shownOnAVisit = [this] {
        engine::SceneManager::LoadScene("Level1");
        Steps(2);
        std::vector<float> shown;
        for (const IngameCollectible* coin : engine::Object::FindObjectsOfType<IngameCollectible>()) {
            // Only group members lie at z 35; the single coins are at 20, 24 and 28. The exact
            // comparison works because 35 has an exact float value and the coins keep their z.
            if (coin->transform().position().z == 35.0f) {
                shown.push_back(coin->transform().position().x);
            }
        }
        // Sorted, so that finding the same coins in another order does not count as a different
        // choice.
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    const std::vector<float> first = shownOnAVisit();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_NE(shownOnAVisit(), first);
}

// The file parser refuses an unknown prize outright, but a description made in code reaches the
// builder, which drops the prize and builds the rest.
TEST_F(LevelBuilderTest, APrizeTheCatalogueLacksIsLeftOutWithAWarning) {
    engine::LogCapture log;
    LevelDescription level = BareRiver();
    level.prizes.push_back({{6.5f, 3.0f, 45.0f}, "Silver", ""});
    content::LevelBuilder::Build(level);
    Steps(1);
    // The search includes inactive objects, so a prize that was built but hidden would fail here
    // too.
    EXPECT_EQ(engine::Object::FindObjectOfType<InputCollectible>(true), nullptr);
    EXPECT_TRUE(log.Contains("Hidden prize at [6.5, 3, 45] is left out: the catalogue has no 'Silver'",
                             engine::LogLevel::Warning));
}

// The bare river, widened round a 4 m by 12 m island in its middle at z 40,
// with a racing line down its right-hand channel.
constexpr float kIslandZ = 40.0f;

LevelDescription RiverWithAnIsland() {
    LevelDescription level = BareRiver();
    for (content::RiverPoint& point : level.centreLine) {
        // Reaches the points from z 25 to 55, both ends included. At 18 m wide the river leaves 7
        // m on each side of the 4 m island, and the racing line passes at x 5.5, the middle of the
        // channel from 2 to 9.
        if (std::fabs(point.position.z - kIslandZ) <= 15.0f) {
            point.width = 18.0f;
        }
    }
    level.islands.push_back({{{0.0f, 0.0f, kIslandZ}, 0.0f}, {4.0f, 1.5f, 12.0f}});
    level.racingLine = {{0, 0, -10}, {0, 0, 25}, {5, 0, 34}, {5.5f, 0, kIslandZ},
                        {5, 0, 46},  {0, 0, 55}, {0, 0, 100}};
    return level;
}

// Inside the island's straight middle, well within its rounded outline.
bool InsideTheIsland(const Vector3& at) {
    // The island spans x -2 to 2 and z 34 to 46; this box stops 0.5 m short of its sides and 1.5 m
    // short of its ends.
    return std::fabs(at.x) < 1.5f && std::fabs(at.z - kIslandZ) < 4.5f;
}

// From the kayak's middle to the island's spine.
float DistanceToTheIsland(const Vector3& at) {
    // The spine runs along x 0 from z 36 to 44, and the shore lies 2 m from it. At z 28 on the
    // middle line the distance is 12 - 4 = 8; beside the island at x 7 it is 7.
    return std::hypot(at.x, std::max(std::fabs(at.z - kIslandZ) - 4.0f, 0.0f));
}

// Driven at its nose, its sides and from across the river, the kayak comes
// up against the island and never gets into it; the water under it still
// reads, so nothing floating over it loses the river.
TEST_F(LevelBuilderTest, TheIslandKeepsTheKayakOutAndTheWaterStillReadsUnderIt) {
    engine::LogCapture log;
    content::LevelBuilder::Build(RiverWithAnIsland());
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_LT(std::fabs(River::GetWaterLevel({0.0f, 0.0f, kIslandZ})), 0.5f);
    GameManager::Instance()->StartGame();
    struct Push {
        Vector3 from;
        Vector3 velocity;
    };
    // The first three start 6 m short of the island's near end, the last two 5 m from its sides.
    // At 8 m/s, 100 steps would carry an unhindered kayak up to 16 m, far enough to enter the
    // island.
    const Push pushes[] = {{{0.0f, 0.3f, 28.0f}, {0, 0, 8}},
                           {{1.2f, 0.3f, 28.0f}, {0, 0, 8}},
                           {{-1.2f, 0.3f, 28.0f}, {0, 0, 8}},
                           {{7.0f, 0.3f, kIslandZ}, {-8, 0, 0}},
                           {{-7.0f, 0.3f, kIslandZ}, {8, 0, 0}}};
    for (const Push& push : pushes) {
        Body().transform().SetPosition(push.from);
        Body().SetVelocity(push.velocity);
        float closest = DistanceToTheIsland(push.from);
        for (int step = 0; step < 100; ++step) {
            Steps(1);
            const Vector3 at = Body().transform().position();
            // Checked after each step, so a kayak that went in and came out again is caught as
            // well.
            ASSERT_FALSE(InsideTheIsland(at)) << "from x " << push.from.x << ", z " << push.from.z;
            closest = std::min(closest, DistanceToTheIsland(at));
        }
        // Shows that the push really reached the island, without which staying outside it would
        // prove nothing. The starts are 7 m or more from the spine; 4 m allows 2 m between the
        // shore and the kayak's middle.
        EXPECT_LT(closest, 4.0f) << "from x " << push.from.x << ", z " << push.from.z;
    }
}

TEST_F(LevelBuilderTest, ALevelWithAnIslandIsFinishedAlongItsRacingLine) {
    engine::LogCapture log;
    content::LevelBuilder::Build(RiverWithAnIsland());
    Steps(2);
    // Seven points are the racing line; the centre line, with 23, would lead straight into the
    // island.
    ASSERT_EQ(RiverCourse::Instance()->LineToFollow().size(), 7u);
    float besideTheIsland = 0.0f;

    RaceToTheFinish(90 * 50, [&] {
        const Vector3 at = Body().transform().position();
        // The window is 2 m long, and at 50 steps a second only a kayak faster than 100 m/s could
        // jump it. If it is never entered, x stays 0 and the check below fails.
        if (std::fabs(at.z - kIslandZ) < 1.0f) {
            besideTheIsland = at.x;
        }
    });

    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_GT(besideTheIsland, 3.0f) << "in the right-hand channel";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
