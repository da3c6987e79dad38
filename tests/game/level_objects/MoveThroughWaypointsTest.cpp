/*
 * Moves a ferry along waypoints on the x axis and checks the order of its stops, its easing, its
 * facing and its handling of a path that is too short. BuildPath sets up the whole path before any
 * frame runs, so the component sees its waypoints when it starts. RestStops then steps the world
 * and turns the motion into a list of places, which the tests of the visiting order compare. The
 * others read position or facing after a chosen number of 0.02 s steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "game/level_objects/MoveThroughWaypoints.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = MoveThroughWaypoints::Type;

class MoveThroughWaypointsTest : public testsupport::GameFixture {
protected:
    void Steps(int count) { Frames(count, 0.02f); }

    // Markers along x; the ferry starts away from the path so that Start's
    // placement shows.
    MoveThroughWaypoints& BuildPath(Type type, const std::vector<float>& xs, float moveTime, float delay) {
        GameObject& ferry = GameObject::Create("Ferry");
        ferry.transform().SetPosition({100.0f, 0.0f, 0.0f});
        auto& path = ferry.AddComponent<MoveThroughWaypoints>();
        path.m_type = type;
        path.m_moveTransform = ferry.transform();
        path.m_rotationSpeed = 5.0f;
        for (float x : xs) {
            GameObject& marker = GameObject::Create("Waypoint");
            marker.transform().SetPosition({x, 0.0f, 0.0f});
            // A waypoint takes its delay before its move time, the reverse of this helper's
            // parameters; both are floats, so a mix-up would compile.
            path.m_waypoints.push_back({marker.transform(), delay, moveTime});
        }
        return path;
    }

    Vector3 FerryPosition(const MoveThroughWaypoints& path) const { return path.m_moveTransform->position(); }

    // The places where the ferry stood still, in order, rounded to metres.
    std::vector<long> RestStops(const MoveThroughWaypoints& path, int frames) {
        std::vector<long> stops;
        float previousX = FerryPosition(path).x;
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            const float x = FerryPosition(path).x;
            const long metres = std::lround(x);
            // Exact equality works because a resting ferry keeps the very same x, while even a
            // slow eased step changes it. Comparing with the last stop records a wait of many
            // frames once. The jump from 100 to the first waypoint is a change of x, so the start
            // is not listed.
            if (x == previousX && (stops.empty() || stops.back() != metres)) {
                stops.push_back(metres);
            }
            previousX = x;
        }
        return stops;
    }
};

struct OrderCase {
    Type type;
    std::vector<long> stops;
};

class WaypointOrderTest : public MoveThroughWaypointsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WaypointOrderTest, VisitsTheWaypointsInTheOrderOfItsType) {
    const MoveThroughWaypoints& path = BuildPath(GetParam().type, {0.0f, 10.0f, 20.0f}, 1.0f, 0.5f);
    std::vector<long> stops = RestStops(path, 500);  // ten seconds: six legs with their waits
    // A leg with its wait takes 1.5 s, so a seventh stop may just begin within the ten seconds and
    // is cut off here. The minimum keeps resize from padding a list that is too short with zeros.
    stops.resize(std::min(stops.size(), GetParam().stops.size()));
    EXPECT_EQ(stops, GetParam().stops);
}

// After 20, Loop goes straight back to 0, while PingPong returns through 10 and does not rest
// twice at an end.
INSTANTIATE_TEST_SUITE_P(Orders, WaypointOrderTest,
                         ::testing::Values(OrderCase{Type::Once, {10, 20}},
                                           OrderCase{Type::Loop, {10, 20, 0, 10, 20, 0}},
                                           OrderCase{Type::PingPong, {10, 20, 10, 0, 10, 20}}));

TEST_F(MoveThroughWaypointsTest, OnceRestsOnTheLastWaypointForGood) {
    const MoveThroughWaypoints& path = BuildPath(Type::Once, {0.0f, 10.0f, 20.0f}, 1.0f, 0.5f);
    EXPECT_EQ(RestStops(path, 1000), (std::vector<long>{10, 20}));
    EXPECT_NEAR(FerryPosition(path).x, 20.0f, 0.05f);
}

TEST_F(MoveThroughWaypointsTest, EachLegStartsOnItsWaypointAndEases) {
    const MoveThroughWaypoints& path = BuildPath(Type::Once, {0.0f, 10.0f}, 1.0f, 0.0f);
    Steps(1);
    EXPECT_EQ(FerryPosition(path), Vector3::zero);
    Steps(10);  // a fifth of the leg: well behind an even pace
    // An even pace would have covered 2 m after 0.2 s of a 10 m leg; the eased start must stay
    // below 1.2 m.
    EXPECT_LT(FerryPosition(path).x, 0.6f * 2.0f);
    Steps(15);  // half the leg
    EXPECT_NEAR(FerryPosition(path).x, 5.0f, 0.01f);
}

TEST_F(MoveThroughWaypointsTest, FollowsAWaypointThatMoves) {
    MoveThroughWaypoints& path = BuildPath(Type::Once, {0.0f, 10.0f}, 1.0f, 0.0f);
    Steps(10);
    // The target moves 0.2 s into a leg of one second, so the ferry can only arrive there if the
    // waypoint's position is read during the leg and not just at its start.
    path.m_waypoints[1].Transform->SetPosition({0.0f, 0.0f, 10.0f});
    Steps(100);
    const Vector3 at = FerryPosition(path);
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    EXPECT_NEAR(at.z, 10.0f, 0.05f);
}

TEST_F(MoveThroughWaypointsTest, FacesWhereItGoesAndTurnsWhileWaiting) {
    const MoveThroughWaypoints& path = BuildPath(Type::Loop, {0.0f, 10.0f}, 1.0f, 2.0f);
    // After 0.8 s the leg of one second is still under way. The next 60 steps end at 2 s, about
    // halfway through the wait of two seconds.
    Steps(40);
    EXPECT_GT(path.m_moveTransform->forward().x, 0.99f);
    Steps(60);  // resting on the last waypoint, facing back to the first
    EXPECT_NEAR(FerryPosition(path).x, 10.0f, 0.05f);
    EXPECT_LT(path.m_moveTransform->forward().x, -0.99f);
}

TEST_F(MoveThroughWaypointsTest, APathOfOneWaypointIsReportedAndLeftAlone) {
    // Capturing begins before the path is built, so the error is caught whether it comes on
    // creation or in the first frame.
    engine::LogCapture capture;
    const MoveThroughWaypoints& path = BuildPath(Type::PingPong, {5.0f}, 1.0f, 0.0f);
    Steps(30);
    EXPECT_TRUE(capture.Contains("needs at least two waypoints", engine::LogLevel::Error));
    // The ferry is not even placed on its single waypoint at 5.
    EXPECT_EQ(FerryPosition(path), (Vector3{100.0f, 0.0f, 0.0f}));
}

}  // namespace
