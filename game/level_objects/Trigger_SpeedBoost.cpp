/*
 * Adds a force along the direction's forward axis to floating bodies that touch the water while
 * their colliders stay in the trigger. A missing direction is replaced by the trigger's own
 * transform.
 */
#include "game/level_objects/Trigger_SpeedBoost.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/kayak/FloatingObject.h"

void Trigger_SpeedBoost::Start() {
    if (!m_direction) {
        engine::Log::Warning("Fast water '" + name() +
                             "' has no direction; it pushes along its own forward axis");
        m_direction = transform();
    }
}

// A body with several colliders inside is pushed once per collider.
void Trigger_SpeedBoost::OnTriggerStay(engine::Collider& other) {
    FloatingObject* floating = other.GetComponentInParent<FloatingObject>();
    if (floating == nullptr || !floating->IsTouchingWater() || !floating->RB || !m_direction) {
        return;
    }
    // With m_speed at 10 the kayak gets 7 and a prop 12.
    const float factor = floating->IsPlayer() ? kPlayerFactor : kPropFactor;
    floating->RB->AddForce(m_direction->forward() * (m_speed * factor));
}
