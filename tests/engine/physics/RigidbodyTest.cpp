/*
 * Checks how a Rigidbody answers forces, gravity, drag, moves made by hand, attached colliders and
 * bad input, by running a physics world in fixed steps and reading back velocity, pose, ray hits
 * and logged errors. Tests on the shared fixture build their objects with Ball or Object, set them
 * up, call Steps and then compare, so a force shows in the velocity read after the step. The
 * expected numbers follow from a step of 0.02 s. The last test builds a bare Engine instead, to
 * see how a body behaves with no physics world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

using RigidbodyTest = testsupport::PhysicsFixture;

struct ForceCase {
    ForceMode mode;
    float input;
    float expectedSpeedChange;  // for a 2 kg body over one 0.02 s step
};

class ForceModes : public testsupport::PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    Rigidbody& body = Ball("kayak", Vector3::zero);
    // A mass other than 1 tells the modes that divide by mass from those that leave it out.
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.AddForce({GetParam().input, 0.0f, 0.0f}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeedChange, 1e-5f);
    Steps(1);  // forces last one step only
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeedChange, 1e-5f);
}

// Force divides by the mass and multiplies by the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
// the mass out: 5 * 0.02 = 0.1. Impulse leaves the step out: 10 / 2 = 5. VelocityChange leaves out
// both, so 3 stays 3.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 5.0f, 0.1f},
                                           ForceCase{ForceMode::Impulse, 10.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 3.0f, 3.0f}));

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsTransform) {
    Rigidbody& body = Ball("crate", {0, 10, 0});
    Steps(50);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
    // Fifty steps make one second. Adding up whole steps lands about 0.1 m away from the exact
    // parabola (half of 9.81 * 0.02 * 1), hence the wide tolerance.
    EXPECT_NEAR(body.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBody) {
    Rigidbody& floating = Ball("buoy", {0, 10, 0});
    floating.SetUseGravity(false);
    Physics::SetGravity({0, -20, 0});  // must not switch it back on
    Steps(10);
    EXPECT_EQ(floating.transform().position(), Vector3(0, 10, 0));
}

TEST_F(RigidbodyTest, DragDividesSpeedEachStep) {
    Rigidbody& body = Ball("paddle", Vector3::zero);
    body.SetUseGravity(false);
    body.SetDrag(1.0f);
    body.SetVelocity({10, 0, 0});
    Steps(1);
    // Dividing gives 10 / 1.02 = 9.8039, while multiplying by 1 - 0.02 would give 9.8; the
    // tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 1.0f * kStep), 1e-4f);
}

class AngularCeiling : public testsupport::PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(AngularCeiling, HoldsUnderAHugeTorque) {
    Rigidbody& body = Ball("spinner", Vector3::zero);
    body.SetUseGravity(false);
    body.SetMaxAngularVelocity(GetParam());
    // A torque lasts one step, so it is added again before each one. The speed must end at the
    // ceiling itself: both overshooting it and stopping short of it fail.
    for (int i = 0; i < 20; ++i) {
        body.AddTorque({0, 1000, 0});
        Steps(1);
    }
    EXPECT_NEAR(body.angularVelocity().Magnitude(), GetParam(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, AngularCeiling, ::testing::Values(7.0f, 2.0f));

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesFollowTheirTransformAndPush) {
    Rigidbody& pusher = Ball("pusher", {0, 0, 0});
    pusher.SetKinematic(true);
    Rigidbody& pushed = Ball("pushed", {1.2f, 0, 0});
    pushed.SetUseGravity(false);
    // This force points against the coming move, so if it had any effect the pusher would miss the
    // position and velocity checked below.
    pusher.AddForce({-1000, 0, 0});
    for (int i = 1; i <= 10; ++i) {
        pusher.transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-6f);
    // 0.05 m in a 0.02 s step is 2.5 m/s, although no velocity was ever set on the pusher.
    EXPECT_NEAR(pusher.velocity().x, 0.05f / kStep, 1e-3f);  // derived from the move
    EXPECT_GT(pushed.velocity().x, 1.0f);
    EXPECT_GT(pushed.transform().position().x, 1.25f);
}

TEST_F(RigidbodyTest, MovePositionTakesAKinematicBodyThereInOneStep) {
    Rigidbody& lift = Ball("lift", Vector3::zero);
    lift.SetKinematic(true);
    lift.MovePosition({0, 0.1f, 0});
    Steps(1);
    EXPECT_EQ(lift.transform().position(), Vector3(0, 0.1f, 0));
    // 0.1 m covered in one 0.02 s step makes 5 m/s.
    EXPECT_NEAR(lift.velocity().y, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ATransformMovedByHandTeleportsTheBody) {
    Rigidbody& body = Ball("kayak", {0, 5, 0});
    Steps(5);
    body.transform().SetPosition({30, 5, 0});
    Steps(1);
    // Only x is compared, since gravity goes on pulling the body down during this step.
    EXPECT_NEAR(body.worldCenterOfMass().x, 30.0f, 1e-4f);
    RaycastHit hit;
    // The ray shows that the collision shape went along to the new place, not just the body's
    // reported pose.
    ASSERT_TRUE(Physics::Raycast({30, 20, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(RigidbodyTest, ChildCollidersBelongToTheParentBodyWhicheverComesFirst) {
    GameObject& hull = Object("hull", {0, 10, 0});
    GameObject& outrigger = GameObject::Create("outrigger", hull.transform());
    outrigger.transform().SetLocalPosition({2, 0, 0});
    // This collider exists before the body does, so the body has to find it among the children
    // when it is added.
    auto& float_ = outrigger.AddComponent<BoxCollider>();
    hull.AddComponent<BoxCollider>();
    Rigidbody& body = hull.AddComponent<Rigidbody>();
    EXPECT_EQ(float_.attachedRigidbody(), &body);
    // The centre of mass sits between the two equal boxes; the pose is the object's.
    EXPECT_NEAR(body.worldCenterOfMass().x, 1.0f, 1e-5f);
    EXPECT_EQ(body.position(), Vector3(0, 10, 0));
    // The child has no body of its own: it sinks because its parent's transform is written. Its x
    // staying at 2 shows that the off-centre mass does not make the falling hull turn.
    Steps(10);
    EXPECT_LT(outrigger.transform().position().y, 10.0f);
    EXPECT_NEAR(outrigger.transform().position().x, 2.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 20, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, &float_);
    // The hit names the child's own collider but the parent's body.
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(RigidbodyTest, BodiesWithoutCollidersStillSimulate) {
    Rigidbody& body = Object("ghost", {0, 1, 0}).AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(body.transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, BadInputIsRefusedByNameWhileTheWorldGoesOn) {
    Rigidbody& kayak = Ball("Kayak", {0, 0, 0});
    kayak.SetUseGravity(false);
    Rigidbody& crate = Ball("crate", {10, 10, 0});
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float mass : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()}) {
        kayak.SetMass(mass);
    }
    kayak.AddForce({nan, 0, 0});
    kayak.AddTorque({0, std::numeric_limits<float>::infinity(), 0});
    kayak.SetVelocity({nan, nan, nan});
    Steps(5);
    // Four masses, one force, one torque and one velocity make seven errors; a vector with three
    // bad components counts once.
    EXPECT_EQ(capture.Count(LogLevel::Error), 7u);
    EXPECT_TRUE(capture.Contains("Refused mass 0 for 'Kayak'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("Refused a non-finite force on 'Kayak'", LogLevel::Error));
    // Refused values leave the old state in place: the mass is still the default 1, and the
    // weightless kayak has not moved at all. The crate falling shows that the same steps still
    // simulate the other bodies.
    EXPECT_EQ(kayak.mass(), 1.0f);
    EXPECT_EQ(kayak.transform().position(), Vector3::zero);
    EXPECT_LT(crate.transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, EmptyOrDegenerateMeshesStayOutOfTheWorld) {
    auto& empty = Object("River bed", Vector3::zero).AddComponent<MeshCollider>();
    auto& flat = Object("Flat bank", Vector3::zero).AddComponent<MeshCollider>();
    LogCapture capture;
    empty.SetMesh({}, {});
    // The three points lie on one line, so the triangle has no area and no side to collide with.
    flat.SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(capture.Contains("'River bed'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("'Flat bank'", LogLevel::Error));
    Rigidbody& ball = Ball("ball", {0, 1, 0});
    Steps(60);
    // 60 steps are 1.2 s, a fall of about 7 m from y = 1, which ends near -6.
    EXPECT_LT(ball.transform().position().y, -5.0f);  // fell through
    RaycastHit hit;
    // The ray starts at 5 and reaches down to -1. The ball is well below that by now, so a hit
    // could only come from one of the refused meshes.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, hit, 6.0f));
}

TEST_F(RigidbodyTest, AMeshOnABodyIsRefused) {
    GameObject& raft = Object("Raft", Vector3::zero);
    raft.AddComponent<Rigidbody>();
    LogCapture capture;
    // This triangle has a proper area, unlike the degenerate one in the test above, so the refusal
    // comes from the Rigidbody on the same object.
    raft.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_TRUE(capture.Contains("MeshCollider on 'Raft'", LogLevel::Error));
    // Stepping once more shows that the world still runs after the refusal.
    Steps(1);
}

TEST(RigidbodyWithoutWorld, LogsOnceAndStaysInert) {
    Engine engine;
    LogCapture capture;
    Rigidbody& body = GameObject::Create("Lonely").AddComponent<Rigidbody>();
    body.AddForce({1, 0, 0});
    engine.RunFrame(0.02f);
    // Counted after both the AddForce call and a whole frame, so neither may add a second error to
    // the first.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("'Lonely'", LogLevel::Error));
    EXPECT_EQ(body.velocity(), Vector3::zero);
}

}  // namespace
