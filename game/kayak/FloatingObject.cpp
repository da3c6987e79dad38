#include "game/kayak/FloatingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"

using engine::Vector3;

namespace {

// Levels at or above this mean that no river lies under the point.
constexpr float kRiverFoundBelow = 500.0f;
// The vertical velocity dies out completely this far from the surface.
constexpr float kDampingDepth = 2.0f;
// Clearly airborne: the righting torque is halved.
constexpr float kAirborneDistance = 0.3f;
// How far ahead the righting torque looks at the object's spin.
constexpr float kSpinLookAheadSeconds = 0.5f;

}  // namespace

void FloatingObject::Start() {
    m_isPlayer = GetComponentInParent<Player>() != nullptr;
    RB = GetComponent<engine::Rigidbody>();
    if (!RB) {
        engine::Log::Error("The floating object '" + name() + "' has no rigid body; it cannot float");
        return;
    }
    RB->SetMaxAngularVelocity(m_maxAngularVelocity);
}

void FloatingObject::FixedUpdate() {
    if (!RB) {
        return;
    }
    const Vector3 position = transform().position();
    const float waterLevel = River::GetWaterLevel(position);
    m_distanceFromWater = position.y - waterLevel;
    // Without a river under it the object counts as touching: level 1000 is far above.
    m_isTouchingWater = m_distanceFromWater < kTouchingDistance;

    LiftTowardsSurface(waterLevel);
    WeighDownIfOutOfWater(m_frontMassPoint);
    WeighDownIfOutOfWater(m_backMassPoint);
    RightItself(position);
    DriftWithCurrent();
}

// Vertical motion dies out the further the object is from the surface, so it
// settles instead of bobbing for ever.
void FloatingObject::LiftTowardsSurface(float waterLevel) {
    if (!m_isTouchingWater || waterLevel >= kRiverFoundBelow) {
        return;
    }
    if (!RB->isKinematic()) {
        Vector3 velocity = RB->velocity();
        velocity.y *= 1.0f - std::min(1.0f, std::fabs(m_distanceFromWater) / kDampingDepth);
        RB->SetVelocity(velocity);
    }
    RB->AddForce(Vector3::up * m_gravityUp);
}

// A bow or stern out of the water is pulled back down, which pitches the object.
void FloatingObject::WeighDownIfOutOfWater(const engine::Ref<engine::Transform>& point) {
    if (!point) {
        return;
    }
    const Vector3 at = point->position();
    const float height = at.y - River::GetWaterLevel(at);
    if (height > kTouchingDistance || height < -kRiverFoundBelow) {
        RB->AddForceAtPosition(Vector3::down * m_gravityDown, at);
    }
}

// Turns the up axis the object will have in half a second at its present spin
// towards the river's normal, so a rolling object is caught before it capsizes.
void FloatingObject::RightItself(const Vector3& position) {
    const float strength = m_distanceFromWater > kAirborneDistance ? m_stability : 2.0f * m_stability;
    const Vector3 spin = RB->angularVelocity();
    const float lookAheadDegrees = kSpinLookAheadSeconds * spin.Magnitude() * engine::Mathf::Rad2Deg;
    const Vector3 predictedUp = engine::Quaternion::AngleAxis(lookAheadDegrees, spin) * transform().up();
    const Vector3 normal = River::GetWaterNormal(position);
    RB->AddTorque(Vector3::Cross(predictedUp, normal) * strength);
}

// The river flows towards +z, and a floating object also drifts the way it points.
void FloatingObject::DriftWithCurrent() {
    if (!m_isTouchingWater) {
        return;
    }
    RB->AddForce(Vector3::forward * m_constantForce);
    RB->AddForce(transform().forward() * m_constantForce);
}
