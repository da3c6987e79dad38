/*
 * Checks joints, cloth and the repeatability of the whole simulation. The joint and cloth tests
 * take gravity out where it would blur the result, apply one known influence and step until the
 * outcome shows. The last test runs one busy scene twice, each time in an engine of its own, and
 * compares the recorded positions and rotations bit by bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConfigurableJointExtensions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

using JointsAndClothTest = testsupport::PhysicsFixture;

TEST_F(JointsAndClothTest, ASpringJointPullsItsBodyTowardsTheAnchor) {
    Rigidbody& buoy = Ball("buoy", {3, 0, 0});
    // Without gravity the spring is the one thing that moves the ball, so it can settle exactly at
    // the anchor.
    buoy.SetUseGravity(false);
    auto& spring = buoy.gameObject().AddComponent<SpringJoint>();
    // Switched off so that the anchor set below is the one used. It is the origin, 3 m from where
    // the ball starts.
    spring.autoConfigureConnectedAnchor = false;
    spring.connectedAnchor = Vector3::zero;
    spring.spring = 50.0f;
    spring.damper = 5.0f;
    Steps(5);
    EXPECT_LT(buoy.velocity().x, 0.0f);
    // Six simulated seconds let the damper take the swing out; after the first five steps only the
    // direction is checked.
    Steps(300);
    EXPECT_NEAR(buoy.transform().position().x, 0.0f, 0.05f);
}

TEST_F(JointsAndClothTest, AJointWithoutABodyLogsAndDoesNothing) {
    LogCapture capture;
    // The object gets no Rigidbody, so the joint has nothing to hold and must report that by the
    // object's name.
    GameObject::Create("Pole").AddComponent<SpringJoint>();
    Steps(1);
    EXPECT_TRUE(capture.Contains("SpringJoint on 'Pole'", LogLevel::Error));
}

TEST_F(JointsAndClothTest, AConfigurableJointDriveTurnsTheBodyToItsTarget) {
    GameObject& rudder = Object("rudder", Vector3::zero);
    rudder.AddComponent<BoxCollider>().SetSize({0.2f, 1.0f, 1.0f});
    Rigidbody& body = rudder.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& joint = rudder.AddComponent<ConfigurableJoint>();
    // Locks the position and leaves turning to the drives, so the body should reach its target
    // angle without leaving the origin.
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJoint::Motion::Locked;
    joint.angularXDrive.positionSpring = joint.angularYZDrive.positionSpring = 40.0f;
    joint.angularXDrive.positionDamper = joint.angularYZDrive.positionDamper = 4.0f;
    const Quaternion target = Quaternion::Euler(0, 40, 0);
    // The last argument is the rotation the body started with, here none.
    ConfigurableJointExtensions::SetTargetRotation(joint, target, Quaternion::identity);
    Steps(300);
    EXPECT_LT(Quaternion::Angle(rudder.transform().rotation(), target), 1.0f);
    EXPECT_NEAR(rudder.transform().position().Magnitude(), 0.0f, 1e-3f);
}

TEST_F(JointsAndClothTest, ClothMovesUnderItsAccelerationAndStaysPinnedAtThePole) {
    auto& flag = Object("flag", {0, 5, 0}).AddComponent<Cloth>();
    // With gravity gone, the external acceleration along z is what moves the cloth.
    Physics::SetGravity(Vector3::zero);
    flag.externalAcceleration = {0, 0, 5};
    Steps(1);
    // A copy, because the next 30 steps move the flag's own vertices. `now` below can be a
    // reference, as nothing steps after it.
    const std::vector<Vector3> start = flag.vertices();
    ASSERT_EQ(start.size(), static_cast<size_t>(flag.rows * flag.columns));
    Steps(30);
    const std::vector<Vector3>& now = flag.vertices();
    for (int row = 0; row < flag.rows; ++row) {
        // Vertices are stored row by row, with the pole in the first column. With 4 columns, row 2
        // would start at 8 and end at 8 + 4 - 1 = 11.
        const size_t pole = static_cast<size_t>(row * flag.columns);
        // Compared exactly: a pinned vertex must not drift at all.
        EXPECT_EQ(now[pole], start[pole]);
        EXPECT_GT(now[pole + static_cast<size_t>(flag.columns) - 1].z, start[pole].z + 0.1f);
    }
}

// A small scene with contacts, a compound, a joint and forces.
std::vector<float> RunScene() {
    // A new engine for each call, gone on return, so the second run inherits no objects from the
    // first.
    Engine engine;
    PhysicsWorld::Install(engine);
    auto& ground = GameObject::Create("ground").AddComponent<BoxCollider>();
    ground.SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject& crate = GameObject::Create("crate");
        // Each crate is 1.1 m higher and 0.3 m further along x than the last, which puts number 5
        // at x = 1.5 and y = 6.5. The overhang leaves room for them to tip and hit each other.
        crate.transform().SetPosition(
            {0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0.1f});
        crate.AddComponent<BoxCollider>();
        // The lid has a collider but no body, so its shape counts towards the crate's body, which
        // is added after it.
        GameObject& lid = GameObject::Create("lid", crate.transform());
        lid.transform().SetLocalPosition({0.2f, 0.6f, 0});
        lid.AddComponent<SphereCollider>().SetRadius(0.3f);
        bodies.push_back(&crate.AddComponent<Rigidbody>());
    }
    bodies[2]->gameObject().AddComponent<SpringJoint>();
    std::vector<float> trace;
    for (int step = 0; step < 120; ++step) {
        // Forces are applied anew before each step, so both runs get the same input at the same
        // moment.
        bodies[0]->AddForce({5, 0, 1});
        bodies[3]->AddTorque({0, 2, 0});
        engine.RunFrame(0.02f);
        for (Rigidbody* body : bodies) {
            const Vector3 p = body->transform().position();
            const Quaternion q = body->transform().rotation();
            // Seven floats per body and step, 120 * 6 * 7 = 5040 in all, so a difference at any
            // step is caught and not just one at the end.
            trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    return trace;
}

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneAreBitIdentical) {
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Must hold before memcmp, which reads the first run's length from both buffers.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits and not values, so even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
