#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// A stretch of fast water: pushes every floating object inside it along a
// fixed direction, in every physics step.
class Trigger_SpeedBoost : public engine::Behaviour {
public:
    // The kayak is pushed less than props, so it stays steerable.
    static constexpr float kPlayerFactor = 0.7f;
    static constexpr float kPropFactor = 1.2f;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;

    // Push per physics step, before the factors above.
    float m_speed = 0.0f;
    // Its forward axis is the push direction.
    engine::Ref<engine::Transform> m_direction;
};
