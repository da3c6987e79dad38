#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "game/audio/AudioManager.h"
#include "game/level_objects/GrabbingObject.h"
#include "game/level_objects/GrabbingObjectArea.h"
#include "tests/game/level_objects/SmallKayakFixture.h"

namespace {

using engine::ConfigurableJoint;
using engine::GameObject;
using engine::Vector3;

class GrabbingObjectTest : public testsupport::SmallKayakFixture {
protected:
    // A creature at the origin whose head turns on a joint to the world.
    GrabbingObject& BuildCreature() {
        GameObject& creature = GameObject::Create("Octopus");
        auto& grabber = creature.AddComponent<GrabbingObject>();
        grabber.m_grabAudio.Clip = "Grab";
        grabber.m_grabEndAudio.Clip = "Release";

        GameObject& head = GameObject::Create("Head", creature.transform());
        head.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        head.AddComponent<engine::SphereCollider>();
        auto& joint = head.AddComponent<ConfigurableJoint>();
        joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJoint::Motion::Locked;
        joint.angularXDrive.positionSpring = joint.angularYZDrive.positionSpring = 200.0f;
        joint.angularXDrive.positionDamper = joint.angularYZDrive.positionDamper = 20.0f;
        m_joint = joint;
        return grabber;
    }

    // A trigger around the creature; the creature itself would never grab.
    GrabbingObjectArea& AddReach(GrabbingObject& grabber) {
        grabber.m_grabDistance = 0.0f;
        grabber.m_distanceToLookAtPlayer = 0.0f;
        GameObject& reach = GameObject::Create("Reach", grabber.transform());
        reach.AddComponent<engine::SphereCollider>().SetRadius(4.0f);
        reach.GetComponent<engine::SphereCollider>()->SetTrigger(true);
        return reach.AddComponent<GrabbingObjectArea>();
    }

    engine::SpringJoint* KayakSpring() const {
        return Player::Instance()->GetComponent<engine::SpringJoint>();
    }
    Vector3 KayakVelocity() const { return Player::Instance()->RB->velocity(); }

    AudioManager& Audio() { return GameObject::Create("Audio").AddComponent<AudioManager>(); }

    engine::Ref<ConfigurableJoint> m_joint;
};

TEST_F(GrabbingObjectTest, IdlesStaresAndGrabsByDistance) {
    SpawnKayak({0.0f, 0.0f, 20.0f});
    GrabbingObject& grabber = BuildCreature();
    Steps(2);
    EXPECT_EQ(grabber.CurrentClip(), "Idle");
    EXPECT_EQ(m_joint->targetRotation, engine::Quaternion::identity);

    MoveKayak({6.0f, 0.0f, 6.0f});
    Steps(1);
    EXPECT_EQ(grabber.CurrentClip(), "Stare");
    EXPECT_NE(m_joint->targetRotation, engine::Quaternion::identity);
    EXPECT_FALSE(grabber.IsGrabbed());

    MoveKayak({2.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(grabber.CurrentClip(), "Grab");
    EXPECT_TRUE(grabber.IsGrabbed());
    ASSERT_NE(KayakSpring(), nullptr);
    EXPECT_EQ(KayakSpring()->spring, 150.0f);
    EXPECT_EQ(KayakSpring()->damper, 3.0f);
    EXPECT_EQ(KayakSpring()->connectedBody.Get(), m_joint->GetComponent<engine::Rigidbody>());
}

TEST_F(GrabbingObjectTest, HoldsAndPullsForTheGrabTimeThenPushesTheKayakOnOnce) {
    const AudioManager& audio = Audio();
    SpawnKayak({2.5f, 0.0f, 0.0f});  // facing +z, beside the creature
    GrabbingObject& grabber = BuildCreature();
    Steps(2);
    ASSERT_TRUE(grabber.IsGrabbed());
    EXPECT_EQ(audio.LastPlayedClip(), "Grab");

    Steps(90);  // 1.8 s of the 2 s hold
    EXPECT_TRUE(grabber.IsHolding());
    EXPECT_LT(Player::Instance()->transform().position().x, 2.4f);  // pulled in
    EXPECT_NEAR(KayakVelocity().z, 0.0f, 0.05f);

    Steps(15);
    EXPECT_FALSE(grabber.IsHolding());
    EXPECT_EQ(KayakSpring(), nullptr);
    EXPECT_EQ(grabber.CurrentClip(), "GrabEnd");
    EXPECT_EQ(audio.LastPlayedClip(), "Release");
    EXPECT_NEAR(KayakVelocity().z, 100.0f * 0.02f, 0.2f);  // one step of the push, mass 1

    MoveKayak({1.0f, 0.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(KayakSpring(), nullptr);
    EXPECT_EQ(grabber.CurrentClip(), "GrabEnd");
    EXPECT_EQ(audio.PlayedCount(), 2);
}

TEST_F(GrabbingObjectTest, TheAreaGrabsTheFirstKayakPartToEnterAndOnlyOnce) {
    GrabbingObject& grabber = BuildCreature();
    const GrabbingObjectArea& reach = AddReach(grabber);
    Player& kayak = SpawnKayak({2.0f, 0.0f, 12.0f});  // passing beside the head
    Steps(1);                                         // tags the kayak

    GameObject& stone = GameObject::Create("Stone");
    stone.transform().SetPosition({-2.0f, 0.0f, -12.0f});
    stone.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    stone.AddComponent<engine::SphereCollider>();
    stone.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    Steps(50);
    EXPECT_FALSE(reach.IsUsed());

    kayak.RB->SetVelocity({0.0f, 0.0f, -10.0f});
    Steps(50);
    EXPECT_TRUE(reach.IsUsed());
    EXPECT_TRUE(grabber.IsGrabbed());
    EXPECT_EQ(grabber.CurrentClip(), "Idle");  // this path does not switch the clip
    EXPECT_EQ(kayak.gameObject().GetComponents<engine::SpringJoint>().size(), 1u);
}

}  // namespace
