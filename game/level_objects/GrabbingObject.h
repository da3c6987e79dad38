#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SpringJoint.h"
#include "game/audio/AudioClipData.h"

class Player;

// A creature of the river that idles, stares at the kayak when it comes
// near, and finally grabs it: it ties the kayak to itself with a spring,
// pulls it in for a while, then lets go with a push. It grabs only once.
class GrabbingObject : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // Called by the frame update and by the object's grab area; only the
    // first call grabs.
    void Grab();

    bool IsGrabbed() const { return m_grabbed; }
    bool IsHolding() const { return static_cast<bool>(m_sJoint); }

    // Holds the four clips under their own names; the creature's own
    // animation when left empty.
    engine::Ref<engine::Animation> m_animator;
    std::shared_ptr<const engine::AnimationClip> m_clipIdle;
    std::shared_ptr<const engine::AnimationClip> m_clipStare;
    std::shared_ptr<const engine::AnimationClip> m_clipGrab;
    std::shared_ptr<const engine::AnimationClip> m_clipGrabEnd;

    float m_springForce = 150.0f;
    float m_springDamper = 3.0f;
    float m_attractionForce = 100.0f;
    float m_grabTime = 2.0f;                 // seconds of game time the kayak is held
    float m_grabDistance = 3.0f;             // metres
    float m_distanceToLookAtPlayer = 10.0f;  // metres
    float m_grabEndPushForce = 100.0f;       // along the kayak's forward axis, once
    AudioClipData m_grabAudio;
    AudioClipData m_grabEndAudio;

private:
    static constexpr float kClipFadeSeconds = 0.1f;

    void PlayClip(const std::shared_ptr<const engine::AnimationClip>& clip);
    void LookAtPlayer(const Player& kayak);
    void HoldKayak(Player& kayak);
    engine::Sequence GrabSequence();
    void Release();

    engine::Ref<engine::ConfigurableJoint> m_cJoint;
    engine::Ref<engine::SpringJoint> m_sJoint;
    engine::Quaternion m_startRotation;
    bool m_grabbed = false;
};
