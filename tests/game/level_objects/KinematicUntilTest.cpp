/*
 * Checks how KinematicUntil holds a log still or lets it go, depending on the kayak's distance or
 * a hit by another body. BuildLog makes the log and keeps its body in m_body, so it has to run
 * before PushFor or LogPosition. A test then pushes the log or throws a stone, lets frames of 0.02
 * s pass and reads position and state. The Stopped modes hold only sideways motion, while the
 * Kinematic modes also keep the log from falling.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level_objects/KinematicUntil.h"
#include "tests/game/level_objects/SmallKayakFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using Requirement = KinematicUntil::Requirement;

class KinematicUntilTest : public testsupport::SmallKayakFixture {
protected:
    // A log at the origin that falls freely unless held.
    KinematicUntil& BuildLog(Requirement requirement, bool gravity = true) {
        GameObject& log = GameObject::Create("Log");
        m_body = log.AddComponent<Rigidbody>();
        m_body->SetUseGravity(gravity);
        log.AddComponent<engine::BoxCollider>();
        auto& hold = log.AddComponent<KinematicUntil>();
        hold.m_requirement = requirement;
        return hold;
    }

    // A current pushing the log sideways, frame by frame.
    void PushFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Force and step alternate so that the push lasts for the whole run; adding it all
            // first would put every force ahead of the first step.
            m_body->AddForce({20.0f, 0.0f, 0.0f});
            Steps(1);
        }
    }

    // A stone thrown at the log from its left.
    void ThrowStone() {
        GameObject& stone = GameObject::Create("Stone");
        stone.transform().SetPosition({-3.0f, 0.0f, 0.0f});
        auto& body = stone.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        stone.AddComponent<engine::SphereCollider>();
        // At 15 m/s the stone covers 0.3 m in a 0.02 s step, so it closes the 3 m gap in about ten
        // steps and the 30 steps run by the tests leave time to see the log move.
        body.SetVelocity({15.0f, 0.0f, 0.0f});
    }

    Vector3 LogPosition() const { return m_body->position(); }

    engine::Ref<Rigidbody> m_body;
};

TEST_F(KinematicUntilTest, StoppedUntilDistanceHoldsSidewaysWhileTheKayakIsFar) {
    SpawnKayak({0.0f, 0.0f, 50.0f});
    const KinematicUntil& hold = BuildLog(Requirement::StoppedUntilDistance);
    PushFor(25);
    EXPECT_EQ(LogPosition().x, 0.0f);
    EXPECT_LT(LogPosition().y, -0.5f);  // falling is never held

    MoveKayak({0.0f, 0.0f, 10.0f});
    PushFor(25);
    EXPECT_FALSE(hold.IsStopped());
    EXPECT_GT(LogPosition().x, 0.5f);

    MoveKayak({0.0f, 0.0f, 80.0f});
    Steps(1);
    EXPECT_TRUE(hold.IsStopped());
    // The log had drifted beyond 0.5, so an exact 0 means that a renewed hold puts it back at its
    // starting x instead of freezing it where it was.
    EXPECT_EQ(LogPosition().x, 0.0f);
}

TEST_F(KinematicUntilTest, StoppedUntilCollisionIsFreeAfterTheFirstHit) {
    SpawnKayak({0.0f, 0.0f, 10.0f});  // near, but only a hit counts
    const KinematicUntil& hold = BuildLog(Requirement::StoppedUntilCollision, false);
    PushFor(25);
    EXPECT_TRUE(hold.IsStopped());
    EXPECT_EQ(LogPosition().x, 0.0f);

    ThrowStone();
    Steps(30);
    EXPECT_FALSE(hold.IsStopped());
    EXPECT_GT(LogPosition().x, 0.3f);
}

TEST_F(KinematicUntilTest, KinematicUntilCollisionIgnoresGravityUntilHit) {
    // No kayak is spawned here, so only the stone can bring about the release.
    BuildLog(Requirement::KinematicUntilCollision);
    Steps(25);
    EXPECT_TRUE(m_body->isKinematic());
    EXPECT_EQ(LogPosition(), Vector3::zero);

    ThrowStone();
    Steps(30);
    EXPECT_FALSE(m_body->isKinematic());
    EXPECT_LT(LogPosition().y, -0.1f);
}

TEST_F(KinematicUntilTest, KinematicUntilDistanceOnlyFallsWhenTheKayakIsNear) {
    SpawnKayak({0.0f, 0.0f, 50.0f});
    BuildLog(Requirement::KinematicUntilDistance);
    PushFor(25);
    EXPECT_TRUE(m_body->isKinematic());
    EXPECT_EQ(LogPosition().x, 0.0f);
    EXPECT_NEAR(LogPosition().y, 0.0f, 0.01f);  // dynamic for the one step before its first frame

    MoveKayak({0.0f, 0.0f, 10.0f});
    PushFor(25);
    EXPECT_FALSE(m_body->isKinematic());
    EXPECT_LT(LogPosition().y, -0.5f);
    // The log was pushed for these 25 frames as well, so this mode frees the fall but keeps x
    // fixed.
    EXPECT_EQ(LogPosition().x, 0.0f);

    MoveKayak({0.0f, 0.0f, 80.0f});
    Steps(1);
    EXPECT_TRUE(m_body->isKinematic());
}

}  // namespace
