/*
 * Checks which contact events physics sends, which objects receive them and what they carry. The
 * tests build small scenes, attach EventLog components and advance by fixed steps, then compare
 * the recorded events. Trigger contacts are made with a kinematic ball that is placed or slid into
 * a gate, and real collisions with a ball falling on a box. The event counts depend on the step
 * size and the exact positions, so changing either can change the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using testsupport::EventLog;

namespace {

using ContactEventsTest = testsupport::PhysicsFixture;

// A kinematic ball that slides along x, 0.1 m per step.
Rigidbody& Slider(const std::string& name, float startX) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition({startX, 0, 0});
    object.AddComponent<SphereCollider>().SetRadius(0.25f);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // A kinematic body does not fall or get pushed, so its path is exactly the one the test sets.
    body.SetKinematic(true);
    return body;
}

// `to` is an absolute x, not a distance, and y and z go to 0. The move needs a following step to
// take effect.
void Slide(Rigidbody& body, float to) {
    body.MovePosition({to, 0, 0});
}

TEST_F(ContactEventsTest, TriggersGetEnterThenStayEveryStepThenExit) {
    BoxCollider& gate = Box("gate", Vector3::zero, {1, 1, 1});
    gate.SetTrigger(true);
    auto& gateLog = gate.gameObject().AddComponent<EventLog>();
    Rigidbody& kayak = Slider("kayak", -2.0f);
    auto& kayakLog = kayak.gameObject().AddComponent<EventLog>();
    // Goes from x = -1.9 to 2.0, well past the far side at 0.75, so the exit falls inside the
    // loop.
    for (int i = 1; i <= 40; ++i) {
        Slide(kayak, -2.0f + 0.1f * static_cast<float>(i));
        Steps(1);
    }
    EXPECT_EQ(gateLog.Count("enter kayak"), 1u);
    EXPECT_EQ(gateLog.Count("exit kayak"), 1u);
    // Overlapping from x = -0.75 to 0.75: 15 steps, the first one an enter.
    EXPECT_NEAR(static_cast<double>(gateLog.Count("stay kayak")), 14.0, 1.0);
    EXPECT_EQ(gateLog.events.front(), "enter kayak");
    EXPECT_EQ(gateLog.events.back(), "exit kayak");
    EXPECT_EQ(kayakLog.Count("enter gate"), 1u);
    EXPECT_EQ(kayakLog.Count("exit gate"), 1u);
    // A trigger reports overlaps and never a collision.
    EXPECT_TRUE(gateLog.collisions.empty());
}

// The ways an object can stop touching without moving away.
enum class Leave { Destroy, Deactivate, DisableCollider };

class LeavingTrigger : public testsupport::PhysicsFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTrigger, GivesTheOtherSideItsExit) {
    // The gate reaches 1 m to each side and the kayak stays at its centre, so an exit can come
    // only from the kayak's leaving, not from movement.
    BoxCollider& gate = Box("gate", Vector3::zero, {2, 2, 2});
    gate.SetTrigger(true);
    auto& gateLog = gate.gameObject().AddComponent<EventLog>();
    Rigidbody& kayak = Slider("kayak", 0.0f);
    Steps(2);
    ASSERT_EQ(gateLog.Count("enter kayak"), 1u);
    switch (GetParam()) {
        case Leave::Destroy:
            Object::Destroy(kayak.gameObject());
            break;
        case Leave::Deactivate:
            kayak.gameObject().SetActive(false);
            break;
        case Leave::DisableCollider:
            kayak.GetComponent<SphereCollider>()->SetEnabled(false);
            break;
    }
    // More than one step, so that a late stay or a second exit would show up in the checks below.
    Steps(3);
    EXPECT_EQ(gateLog.Count("exit kayak"), 1u);
    EXPECT_EQ(gateLog.events.back(), "exit kayak");
}

INSTANTIATE_TEST_SUITE_P(ContactEvents, LeavingTrigger,
                         ::testing::Values(Leave::Destroy, Leave::Deactivate, Leave::DisableCollider));

TEST_F(ContactEventsTest, TriggersUnderAMovingBodyFollowItAndReachTheBodysObject) {
    Rigidbody& kayak = Slider("kayak", -3.0f);
    GameObject& bow = GameObject::Create("bow", kayak.transform());
    // The bow sits 1 m ahead and has no body of its own, so its contacts belong to the kayak's
    // body. The log is on the kayak for that reason.
    bow.transform().SetLocalPosition({1, 0, 0});
    bow.AddComponent<SphereCollider>().SetTrigger(true);
    auto& kayakLog = kayak.gameObject().AddComponent<EventLog>();
    // The kayak stops at x = -1 and its own ball reaches only -0.75, short of the buoy's edge at
    // -0.1. The enter must therefore come from the bow.
    Box("buoy", Vector3::zero, {0.2f, 0.2f, 0.2f});
    for (int i = 1; i <= 20; ++i) {
        Slide(kayak, -3.0f + 0.1f * static_cast<float>(i));
        Steps(1);
    }
    // The bow reaches the buoy once the body is 1.6 m short of it.
    EXPECT_EQ(kayakLog.Count("enter buoy"), 1u);
}

TEST_F(ContactEventsTest, CollisionEnterTellsTheOtherSideItsVelocityAndMaterial) {
    // The top is at y = 0.5, so a ball of radius 0.5 comes to rest at y = 1 after falling 1 m from
    // y = 2.
    BoxCollider& ground = Box("ground", Vector3::zero, {10, 1, 10});
    auto ice = std::make_shared<PhysicMaterial>();
    ice->name = "Ice";
    ground.SetMaterial(ice);
    auto& groundLog = ground.gameObject().AddComponent<EventLog>();
    Rigidbody& ball = Ball("ball", {0, 2, 0});
    auto& ballLog = ball.gameObject().AddComponent<EventLog>();
    Steps(60);
    // The fall takes about 0.45 of the 1.2 simulated seconds. The ball then lies on the ground,
    // which must not count as another enter.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_EQ(hit.collider->material()->name, "Ice");
    // The ground has a collider but no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &ground.gameObject());
    // Falling 1 m gives about 4.4 m/s at impact, before the step stopped it.
    EXPECT_NEAR(hit.relativeVelocity.y, -4.4f, 0.3f);
    // The normal points up, from the ground towards the ball that receives the event.
    EXPECT_NEAR(hit.contact.normal.y, 1.0f, 1e-3f);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(groundLog.collisions.front().rigidbody, &ball);
    // The velocity is the receiver's minus the other's: -4.4 - 0 for the ball and 0 - (-4.4) for
    // the ground.
    EXPECT_NEAR(groundLog.collisions.front().relativeVelocity.y, 4.4f, 0.3f);
    EXPECT_TRUE(ballLog.events.empty());
}

// Records the event before throwing, so the log proves that the callback ran.
class Throwing : public EventLog {
public:
    void OnTriggerEnter(Collider& other) override {
        EventLog::OnTriggerEnter(other);
        throw std::runtime_error("splash");
    }
};

TEST_F(ContactEventsTest, AnExceptionInOneCallbackIsLoggedAndTheOthersStillRun) {
    BoxCollider& gate = Box("gate", Vector3::zero, {2, 2, 2});
    gate.SetTrigger(true);
    // Both components sit on the same object, so a throw in the first must not cost the second its
    // call.
    auto& thrower = gate.gameObject().AddComponent<Throwing>();
    auto& after = gate.gameObject().AddComponent<EventLog>();
    LogCapture capture;
    Slider("kayak", 0.0f);
    Steps(1);
    EXPECT_EQ(thrower.Count("enter kayak"), 1u);
    EXPECT_EQ(after.Count("enter kayak"), 1u);
    EXPECT_TRUE(capture.Contains("splash", LogLevel::Error));
}

TEST_F(ContactEventsTest, IgnoredLayersDoNotTouch) {
    Box("ground", Vector3::zero, {10, 1, 10}).gameObject().SetLayer(9);
    Rigidbody& ghost = Ball("ghost", {0, 2, 0});
    ghost.gameObject().SetLayer(8);
    // The control: it keeps its layer and must land on the same ground that the ghost falls
    // through.
    Rigidbody& rock = Ball("rock", {3, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    // In 1.2 seconds of free fall the ghost drops about 7 m, far below the ground.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_NEAR(rock.transform().position().y, 1.0f, 0.02f);
}

}  // namespace
