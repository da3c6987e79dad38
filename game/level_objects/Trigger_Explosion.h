#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioClipData.h"
#include "game/environment/VFX.h"

// An explosive object: on contact with the kayak it plays its effect and
// pushes the kayak away from its origin, at most once per interval.
class Trigger_Explosion : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The point the kayak is pushed away from.
    engine::Ref<engine::Transform> m_explosionOrigin;
    float m_explosionForce = 0.0f;
    float m_minIntervalBetweenExplosions = 1.0f;
    engine::Ref<VFX> m_explosionVFX;
    // The blast, optional.
    AudioClipData m_explosionAudio;

private:
    void ExplodeIfArmed(const engine::GameObject& toucher);
    void Explode();

    // Since the last explosion, or since the level started.
    float m_timer = 0.0f;
};
