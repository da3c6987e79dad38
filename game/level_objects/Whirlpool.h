#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// A trigger volume that, while the kayak is inside, pulls it towards the
// centre and spins it about the vertical axis, with a raised spin ceiling.
class Whirlpool : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IsActive() const { return m_active; }
    // The whirlpool's own sound plays by itself; only its mute follows the
    // sound-effect setting here.
    bool AudioMuted() const { return m_audioMuted; }

    float m_attractionForce = 3.0f;
    float m_torque = 2.0f;
    // Radians per second, imposed on the kayak while inside.
    float m_maxAngularVelocity = 10.0f;

private:
    void Trap();
    void Release();
    void ApplyMute();

    bool m_active = false;
    float m_prevMaxAngVel = 0.0f;
    bool m_audioMuted = false;
    engine::Ref<engine::AudioSource> m_audioSource;
    engine::EventToken m_muteSubscription = 0;
};
