/*
 * Picks a clip and an action from the kayak's distance in each frame until something calls Grab,
 * which can also come from outside Update. Grab then latches m_grabbed, ties the kayak with a
 * spring and hands over to a sequence that runs on physics steps. That sequence pulls until its
 * timer reaches 1 and ends in Release, which removes the spring and pushes the kayak away. Since
 * m_grabbed is never cleared, Update does nothing from then on.
 */
#include "game/level_objects/GrabbingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJointExtensions.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/Player.h"

using engine::Vector3;

namespace {

void PlaySound(const AudioClipData& sound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(sound);
    }
}

}  // namespace

void GrabbingObject::Start() {
    m_startRotation = transform().rotation();
    m_cJoint = GetComponentInChildren<engine::ConfigurableJoint>();
    if (!m_cJoint) {
        engine::Log::Warning("GrabbingObject '" + name() +
                             "' has no configurable joint to turn and hold with");
    }
    if (!m_animator) {
        m_animator = GetComponent<engine::Animation>();
    }
    if (!m_animator) {
        engine::Log::Warning("GrabbingObject '" + name() + "' has no animation to play its clips on");
    }
}

// After the grab the object stays in its release clip for good.
void GrabbingObject::Update() {
    Player* kayak = Player::Instance();
    if (m_grabbed || kayak == nullptr) {
        return;
    }
    const float distance = Vector3::Distance(transform().position(), kayak->transform().position());
    // The nearer limit has to be tested first, since a kayak within it is also within the staring
    // distance. With the defaults, 2 m grabs, 5 m stares and 12 m idles.
    if (distance < m_grabDistance) {
        PlayClip(m_clipGrab);
        Grab();
    } else if (distance < m_distanceToLookAtPlayer) {
        PlayClip(m_clipStare);
        LookAtPlayer(*kayak);
    } else {
        PlayClip(m_clipIdle);
    }
}

// Cross-fades leave the animation's default clip as it was, so only that one
// clip is ever skipped; the others are asked for again in every frame. A
// clip left unset is skipped too.
void GrabbingObject::PlayClip(const std::shared_ptr<const engine::AnimationClip>& clip) {
    if (!m_animator || clip == nullptr || clip == m_animator->clip()) {
        return;
    }
    m_animator->CrossFade(clip->name(), kClipFadeSeconds);
}

// The joint's drive turns the held part to face the kayak across the water.
void GrabbingObject::LookAtPlayer(const Player& kayak) {
    if (!m_cJoint) {
        return;
    }
    const Vector3 self = transform().position();
    const Vector3 target = kayak.transform().position();
    // Heights are dropped so that the part turns only about the vertical axis. For an object at
    // (0, 1, 0) and a kayak at (0, 0, 5) the difference is (0, 0, -5), and the negated unit vector
    // (0, 0, 1) points at the kayak.
    const Vector3 towardsKayak =
        -(Vector3{self.x, 0.0f, self.z} - Vector3{target.x, 0.0f, target.z}).Normalized();
    engine::ConfigurableJointExtensions::SetTargetRotation(
        *m_cJoint, engine::Quaternion::LookRotation(towardsKayak), m_startRotation);
}

void GrabbingObject::Grab() {
    Player* kayak = Player::Instance();
    if (m_grabbed || kayak == nullptr) {
        return;
    }
    PlaySound(m_grabAudio);
    // Latched so that a later call returns early; a second pass would add another spring and
    // overwrite m_sJoint, leaving the first one on the kayak.
    m_grabbed = true;
    HoldKayak(*kayak);
    StartSequence(GrabSequence());
}

void GrabbingObject::HoldKayak(Player& kayak) {
    engine::SpringJoint& spring = kayak.gameObject().AddComponent<engine::SpringJoint>();
    spring.spring = m_springForce;
    spring.damper = m_springDamper;
    if (m_cJoint) {
        spring.connectedBody = m_cJoint->GetComponent<engine::Rigidbody>();
    }
    m_sJoint = spring;
}

engine::Sequence GrabbingObject::GrabSequence() {
    float grabTimer = 0.0f;
    while (grabTimer < 1.0f) {
        const Player* kayak = Player::Instance();
        if (kayak != nullptr && kayak->RB) {
            // Taken anew in each step as the kayak moves. Being a unit vector, it gives the same
            // force at any distance.
            const Vector3 pull = (transform().position() - kayak->transform().position()).Normalized();
            kayak->RB->AddForce(pull * m_attractionForce);
        }
        // With m_grabTime at 2 and a step of 0.02 s this adds 0.01, so the hold lasts about 100
        // steps. It counts without a kayak too, so Release is still reached.
        grabTimer += engine::Time::fixedDeltaTime() / m_grabTime;
        co_await engine::NextPhysicsStep();
    }
    Release();
}

void GrabbingObject::Release() {
    // The spring was added to the kayak's object, not this one, so it has to be removed
    // explicitly.
    if (m_sJoint) {
        Destroy(*m_sJoint);
    }
    PlaySound(m_grabEndAudio);
    PlayClip(m_clipGrabEnd);
    const Player* kayak = Player::Instance();
    if (kayak != nullptr && kayak->RB) {
        kayak->RB->AddForce(kayak->transform().forward() * m_grabEndPushForce);
    }
}
