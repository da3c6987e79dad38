/*
 * Checks what physics rays hit: the nearest collider, the limits set by length and layer mask, the
 * handling of triggers, the order of several hits, and colliders without a body that were moved by
 * their transforms. Rays are cast along an axis at boxes or a flat mesh at known places, so each
 * distance can be worked out by hand. The tests on moved colliders run a step between the move and
 * the ray, because the step is what takes over new positions.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

using RaycastTest = testsupport::PhysicsFixture;

// A flat square at y = 0, 20 m on a side, made of two triangles. Their corners are ordered so that
// both face up, which gives the normal (0, 1, 0) expected of a hit from above.
MeshCollider& RiverStrip(int layer) {
    GameObject& river = GameObject::Create("river");
    river.SetLayer(layer);
    auto& mesh = river.AddComponent<MeshCollider>();
    mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 2, 1, 1, 2, 3});
    return mesh;
}

TEST_F(RaycastTest, HitsTheClosestColliderOnAMaskedLayer) {
    constexpr int kRiver = 12;
    MeshCollider& river = RiverStrip(kRiver);
    Box("rock", {0, 0.5f, 0}, {1, 1, 1});
    RaycastHit hit;
    // The mask holds just the river's layer, so the ray passes through the rock, whose top is at y
    // = 1, and meets the mesh after 2 m.
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, Vector3::down, hit, 3.0f, 1u << kRiver));
    EXPECT_EQ(hit.collider, &river);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // Without a mask the rock is in the way and is hit after 1 m.
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->name(), "rock");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
}

TEST_F(RaycastTest, MissesWhatIsOutOfReachOrOutOfTheMask) {
    RiverStrip(12);
    RaycastHit hit;
    // The strip lies 2 m below the start, beyond the reach of 1.5.
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, Vector3::down, hit, 1.5f));
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, Vector3::up, hit));
    // The strip ends at x = 10.
    EXPECT_FALSE(Physics::Raycast({50, 2, 0}, Vector3::down, hit));
    EXPECT_FALSE(
        Physics::Raycast({0, 2, 0}, Vector3::down, hit, 10.0f, LayerMask::kEverything & ~(1u << 12)));
    // A zero vector gives no direction to search, and the call reports a miss.
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, Vector3::zero, hit));
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAskedFor) {
    Box("gate", Vector3::zero, {1, 1, 1}).SetTrigger(true);
    RaycastHit hit;
    // By default the ray ignores triggers; the last argument of the call below lets it see them.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_TRUE(
        Physics::Raycast({0, 5, 0}, Vector3::down, hit, Physics::kMaxRayDistance, Physics::kAllLayers, true));
}

TEST_F(RaycastTest, RaycastAllReturnsOneHitPerColliderNearestFirst) {
    // Created out of order, so that returning hits in order of creation would fail.
    Box("far", {6, 0, 0}, {1, 1, 1});
    Box("near", {2, 0, 0}, {1, 1, 1});
    Box("middle", {4, 0, 0}, {1, 1, 1});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::zero, Vector3::right);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[1].collider->name(), "middle");
    EXPECT_EQ(hits[2].collider->name(), "far");
    // The distance goes to the near face: 2 - 0.5 = 1.5, and 6 - 0.5 = 5.5 for the last box.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
}

// The step looks only at colliders whose transform moved, so every way of
// moving one must be seen: its own move, an ancestor's, a new parent, and a
// second move of a transform nobody read since the first.
TEST_F(RaycastTest, StaticCollidersMovedThroughTheirHierarchyAreTakenOver) {
    // One scene per way of moving. The references point to transforms owned by the engine, so they
    // hold as long as the objects exist.
    struct Lane {
        Transform& rock;
        Transform& parent;
        Transform& grandparent;
        Transform& elsewhere;  // 20 m along x from where the rock starts
        Vector3 there;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get their
        // scene as an argument.
        void (*move)(Lane& lane);
    };
    const Case cases[] = {
        {"moved itself",
         [](Lane& lane) {
             // The parent stands where the rock starts, so a local 20 is also 20 m from the start
             // in the world.
             lane.rock.SetLocalPosition({20, 0, 0});
         }},
        {"its parent moved",
         [](Lane& lane) {
             lane.parent.SetLocalPosition({20, 0, 0});
         }},
        {"its grandparent moved",
         [](Lane& lane) {
             // Sets a world position, so it needs the lane's own target with its z.
             lane.grandparent.SetPosition(lane.there);
         }},
        {"moved twice unread",
         [](Lane& lane) {
             // The stop at 7 is never read or stepped; the second move must still be noticed.
             lane.rock.SetLocalPosition({7, 0, 0});
             lane.rock.SetLocalPosition({20, 0, 0});
         }},
        {"given a new parent",
         [](Lane& lane) {
             // With false the rock keeps its local position, which is zero, and so jumps to where
             // the new parent stands. Keeping the world position would leave it where it was.
             lane.rock.SetParent(&lane.elsewhere, false);
         }},
    };
    std::vector<Lane> lanes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Lanes lie 10 m apart along z, case 3 at z = 30, so a ray in one lane cannot meet the 1 m
        // rocks of another.
        const Vector3 start{0, 0, 10.0f * static_cast<float>(i)};
        GameObject& grandparent = GameObject::Create("grandparent");
        grandparent.transform().SetPosition(start);
        GameObject& parent = GameObject::Create("parent", grandparent.transform());
        GameObject& elsewhere = GameObject::Create("elsewhere");
        elsewhere.transform().SetPosition(start + Vector3(20, 0, 0));
        BoxCollider& rock = Box("rock", start, {1, 1, 1});
        // Here true keeps the world position, so the rock stays at the start and its local
        // position becomes zero, as the moves above rely on.
        rock.transform().SetParent(&parent.transform(), true);
        lanes.push_back({rock.transform(), parent.transform(), grandparent.transform(), elsewhere.transform(),
                         start + Vector3(20, 0, 0)});
    }
    // Lets physics take in the rocks at their old places first; otherwise the moves would be part
    // of the initial setup.
    Steps(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].move(lanes[i]);
    }
    // A single step has to pick up the moves of all lanes at once.
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float z = 10.0f * static_cast<float>(i);
        RaycastHit hit;
        // Looks at both ends: a collider left behind would still be hit here, and one not moved
        // would be missed below.
        EXPECT_FALSE(Physics::Raycast({0, 5, z}, Vector3::down, hit, 10.0f)) << cases[i].what;
        ASSERT_TRUE(Physics::Raycast({20, 5, z}, Vector3::down, hit, 10.0f)) << cases[i].what;
        // Compares transforms, as all the rocks share one name.
        EXPECT_EQ(&hit.collider->transform(), &lanes[i].rock) << cases[i].what;
    }
}

TEST_F(RaycastTest, StaticCollidersMovedByHandAreTakenOver) {
    BoxCollider& rock = Box("rock", Vector3::zero, {1, 1, 1});
    // Moved before the first step, so the collider must count at its new place and not where it
    // was created.
    rock.transform().SetPosition({20, 0, 0});
    Steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, &rock);
}

}  // namespace
