#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/environment/VFX.h"

// A boost pad: shoots the kayak forward along the pad's direction for a short
// time and turns it smoothly to the pad's heading.
class Trigger_SpeedBoostForward : public engine::Behaviour {
public:
    // A new boost needs this long since the last pass of the previous one.
    static constexpr float kCooldownSeconds = 1.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Forward force per physics step while boosting.
    float m_force = 10.0f;
    // Seconds; must be greater than 0, a boost without duration is a single pass.
    float m_time = 0.5f;
    // 1: the kayak reaches the pad's heading exactly at the end; above 1: earlier.
    float m_rotationHelper = 1.0f;
    engine::Ref<VFX> m_activationVFX;

private:
    engine::Sequence ForceSequence();

    float m_timer = 0.0f;
};
