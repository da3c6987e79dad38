#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class FloatingObject;

// Tells when the kayak lands back on the water after being airborne, for the
// splash sound and effect.
class PlayerWaterCollision : public engine::Behaviour {
public:
    static constexpr float kAirborneHeight = 0.25f;

    void Start() override;
    void Update() override;

    // Raised at a landing with the downward speed (m/s, positive when falling).
    engine::Event<float> OnCollision;

    // Shortest time between two landings, and between the level start and the first.
    float m_minCollisionInterval = 1.0f;

private:
    bool TestLanding();
    float FallingSpeed() const;

    engine::Ref<FloatingObject> m_floating;
    bool m_wasInAir = false;
    float m_collisionTimer = 0.0f;
};
