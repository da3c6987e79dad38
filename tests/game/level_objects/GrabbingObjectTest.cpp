/*
 * Moves a small kayak around a creature and checks how the creature idles, stares, grabs, holds
 * and lets go. BuildCreature sets up the clips and the jointed head and points m_joint and
 * m_animation at the creature built last, which Weight and the joint checks then use. A grab shows
 * in the grabber's state, in the blend weights of its clips and in a spring joint on the kayak. It
 * can start from the creature's own distance check or from a GrabbingObjectArea, and the tests
 * cover both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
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
using engine::WrapMode;

// Every clip swings the creature's arm, so a fade from one to another blends.
std::shared_ptr<const engine::AnimationClip> Swing(std::string name, WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name));
    // The curve is addressed by child name, so the creature needs a child called Arm for the clip
    // to move.
    clip->SetCurve("Arm", engine::AnimatedProperty::LocalEulerAnglesX,
                   engine::AnimationCurve({{0.0f, 0.0f}, {0.4f, 30.0f}}));
    clip->SetWrapMode(wrap);
    return clip;
}

class GrabbingObjectTest : public testsupport::SmallKayakFixture {
protected:
    // A creature whose head turns on a joint to the world and whose
    // animation holds its four clips, starting on idle unless told otherwise.
    GrabbingObject& BuildCreature(const Vector3& at = Vector3::zero, bool idleIsDefault = true) {
        GameObject& creature = GameObject::Create("Octopus");
        creature.transform().SetPosition(at);
        GameObject::Create("Arm", creature.transform());
        auto& animation = creature.AddComponent<engine::Animation>();
        auto& grabber = creature.AddComponent<GrabbingObject>();
        grabber.m_grabAudio.Clip = "Grab";
        grabber.m_grabEndAudio.Clip = "Release";
        grabber.m_clipIdle = Swing("Idle", WrapMode::Loop);
        grabber.m_clipStare = Swing("Stare", WrapMode::Loop);
        // The two grab clips hold their last pose instead of ending, so Weight still reports them
        // after their 0.4 s.
        grabber.m_clipGrab = Swing("Grab", WrapMode::ClampForever);
        grabber.m_clipGrabEnd = Swing("GrabEnd", WrapMode::ClampForever);
        for (const auto& clip :
             {grabber.m_clipIdle, grabber.m_clipStare, grabber.m_clipGrab, grabber.m_clipGrabEnd}) {
            animation.AddClip(clip, clip->name());
        }
        if (idleIsDefault) {
            animation.SetClip(grabber.m_clipIdle);
        }
        m_animation = animation;

        GameObject& head = GameObject::Create("Head", creature.transform());
        head.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        head.AddComponent<engine::SphereCollider>();
        auto& joint = head.AddComponent<ConfigurableJoint>();
        // The head cannot move away from its anchor and can only turn, pulled by the drives toward
        // targetRotation.
        joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJoint::Motion::Locked;
        joint.angularXDrive.positionSpring = joint.angularYZDrive.positionSpring = 200.0f;
        joint.angularXDrive.positionDamper = joint.angularYZDrive.positionDamper = 20.0f;
        m_joint = joint;
        return grabber;
    }

    // A trigger around the creature; the creature itself would never grab.
    GrabbingObjectArea& AddReach(GrabbingObject& grabber) {
        // No kayak is nearer than 0, so the distance check does not fire and a grab must come from
        // the area.
        grabber.m_grabDistance = 0.0f;
        grabber.m_distanceToLookAtPlayer = 0.0f;
        GameObject& reach = GameObject::Create("Reach", grabber.transform());
        reach.AddComponent<engine::SphereCollider>().SetRadius(4.0f);
        reach.GetComponent<engine::SphereCollider>()->SetTrigger(true);
        return reach.AddComponent<GrabbingObjectArea>();
    }

    // Null unless a grab is holding the kayak, which makes it a direct test for the hold.
    engine::SpringJoint* KayakSpring() const {
        return Player::Instance()->GetComponent<engine::SpringJoint>();
    }
    Vector3 KayakVelocity() const { return Player::Instance()->RB->velocity(); }

    AudioManager& Audio() { return GameObject::Create("Audio").AddComponent<AudioManager>(); }

    // The clip's share of the creature's pose; 0 while it does not play.
    float Weight(const char* clip) const {
        const engine::AnimationState* state = (*m_animation)[clip];
        // A state that is not enabled may still carry a weight, so it is counted as 0.
        return state->enabled() ? state->weight() : 0.0f;
    }

    engine::Ref<ConfigurableJoint> m_joint;
    engine::Ref<engine::Animation> m_animation;
};

TEST_F(GrabbingObjectTest, IdlesStaresAndGrabsByDistance) {
    SpawnKayak({0.0f, 0.0f, 20.0f});
    GrabbingObject& grabber = BuildCreature();
    Steps(2);
    EXPECT_EQ(Weight("Idle"), 1.0f);
    EXPECT_EQ(m_joint->targetRotation, engine::Quaternion::identity);

    // About 8.5 from the creature: near enough to be stared at, too far to be grabbed. The later
    // move to a distance of 2 brings the grab.
    MoveKayak({6.0f, 0.0f, 6.0f});
    Steps(1);
    // One step only begins the fade, so the weight is compared with 0 rather than 1.
    EXPECT_GT(Weight("Stare"), 0.0f);
    EXPECT_NE(m_joint->targetRotation, engine::Quaternion::identity);
    EXPECT_FALSE(grabber.IsGrabbed());

    MoveKayak({2.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_GT(Weight("Grab"), 0.0f);
    EXPECT_TRUE(grabber.IsGrabbed());
    ASSERT_NE(KayakSpring(), nullptr);
    EXPECT_EQ(KayakSpring()->spring, 150.0f);
    EXPECT_EQ(KayakSpring()->damper, 3.0f);
    // The spring ties the kayak to the head's body, not to the creature's root.
    EXPECT_EQ(KayakSpring()->connectedBody.Get(), m_joint->GetComponent<engine::Rigidbody>());
}

// Cross-fades leave the default clip as it was, so a creature that starts on
// idle keeps staring once the kayak has gone; one without a default goes back.
TEST_F(GrabbingObjectTest, NeverFadesToTheDefaultClip) {
    struct Case {
        bool idleIsDefault;
        const char* clipAfterTheKayakHasGone;
    };
    SpawnKayak({0.0f, 0.0f, 50.0f});
    float x = 0.0f;
    for (const Case& c : {Case{true, "Stare"}, Case{false, "Idle"}}) {
        SCOPED_TRACE(c.clipAfterTheKayakHasGone);
        x += 100.0f;  // out of the last creature's sight
        BuildCreature({x, 0.0f, 0.0f}, c.idleIsDefault);
        MoveKayak({x + 6.0f, 0.0f, 6.0f});
        Steps(20);
        EXPECT_GT(Weight("Stare"), 0.9f);
        MoveKayak({x, 0.0f, 50.0f});
        Steps(20);
        EXPECT_GT(Weight(c.clipAfterTheKayakHasGone), 0.9f);
    }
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
    // Held still along z, so the speed checked after the release comes from the push alone.
    EXPECT_NEAR(KayakVelocity().z, 0.0f, 0.05f);

    // Brings the total past the 2 s hold, at 107 steps or 2.14 s.
    Steps(15);
    EXPECT_FALSE(grabber.IsHolding());
    EXPECT_EQ(KayakSpring(), nullptr);
    EXPECT_GT(Weight("GrabEnd"), 0.0f);
    EXPECT_EQ(audio.LastPlayedClip(), "Release");
    // Some steps have passed since the release, so a push repeated in each of them would show as
    // far more than 2.
    EXPECT_NEAR(KayakVelocity().z, 100.0f * 0.02f, 0.2f);  // one step of the push, mass 1

    // Back within reach, the kayak must not be grabbed again: no spring returns, and the sounds
    // stay at one grab and one release.
    MoveKayak({1.0f, 0.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(KayakSpring(), nullptr);
    EXPECT_EQ(Weight("GrabEnd"), 1.0f);
    EXPECT_EQ(Weight("Grab"), 0.0f);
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
    // In 50 steps, 1 s, the stone travels 10 units, from z -12 to -2, which is well inside the
    // reach of 4.
    stone.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    Steps(50);
    EXPECT_FALSE(reach.IsUsed());

    kayak.RB->SetVelocity({0.0f, 0.0f, -10.0f});
    // The kayak makes the same trip from the other side, its centre crossing into the volume near
    // z 3.5 on the line x = 2.
    Steps(50);
    EXPECT_TRUE(reach.IsUsed());
    EXPECT_TRUE(grabber.IsGrabbed());
    EXPECT_EQ(Weight("Idle"), 1.0f);  // this path does not switch the clip
    EXPECT_EQ(Weight("Grab"), 0.0f);
    // However many of its parts enter, the kayak gets one spring.
    EXPECT_EQ(kayak.gameObject().GetComponents<engine::SpringJoint>().size(), 1u);
}

}  // namespace
