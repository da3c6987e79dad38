#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

// Makes a rigid body float on the river surface, drift downstream and right
// itself. The kayak carries one, and so do floating props (logs, boxes).
class FloatingObject : public engine::Behaviour {
public:
    static constexpr float kTouchingDistance = 0.1f;

    void Start() override;
    void FixedUpdate() override;

    // Belongs to the kayak (a Player on this object or an ancestor).
    bool IsPlayer() const { return m_isPlayer; }
    // Height of the object's origin above the water below it (negative under it).
    float DistanceFromWater() const { return m_distanceFromWater; }
    bool IsTouchingWater() const { return m_isTouchingWater; }

    engine::Ref<engine::Rigidbody> RB;

    float m_constantForce = 1.0f;
    // Sink when out of the water; set from the boat for the kayak.
    engine::Ref<engine::Transform> m_frontMassPoint;
    engine::Ref<engine::Transform> m_backMassPoint;
    float m_stability = 3.5f;
    float m_maxAngularVelocity = 3.0f;
    float m_gravityDown = 7.0f;
    float m_gravityUp = 15.0f;

private:
    void LiftTowardsSurface(float waterLevel);
    void WeighDownIfOutOfWater(const engine::Ref<engine::Transform>& point);
    void RightItself(const engine::Vector3& position);
    void DriftWithCurrent();

    bool m_isPlayer = false;
    float m_distanceFromWater = 0.0f;
    bool m_isTouchingWater = false;
};
