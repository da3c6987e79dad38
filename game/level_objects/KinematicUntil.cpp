/*
 * Holds the body by one of two means: the kinematic flag, or resetting its horizontal position and
 * velocity in each frame. The distance modes are evaluated again on every Update, so their state
 * follows the kayak both ways across the release distance. The collision modes are released from
 * OnCollisionEnter, and nothing sets their hold again afterwards.
 */
#include "game/level_objects/KinematicUntil.h"

#include "engine/core/Log.h"
#include "game/kayak/Player.h"

void KinematicUntil::Start() {
    m_rb = GetComponent<engine::Rigidbody>();
    if (!m_rb) {
        engine::Log::Error("KinematicUntil on '" + name() + "' has no rigid body to hold");
        SetEnabled(false);
        return;
    }
    m_stopped = true;
    m_startPos = transform().position();
    // Only the collision mode needs this here; the distance mode sets the flag in every Update.
    if (m_requirement == Requirement::KinematicUntilCollision) {
        m_rb->SetKinematic(true);
    }
}

void KinematicUntil::Update() {
    if (!m_rb) {
        return;
    }
    if (m_requirement == Requirement::StoppedUntilDistance) {
        m_stopped = IsKayakFar();
    } else if (m_requirement == Requirement::KinematicUntilDistance) {
        m_rb->SetKinematic(IsKayakFar());
    }
    if (m_stopped && m_requirement != Requirement::KinematicUntilCollision) {
        HoldHorizontally();
    }
}

// No tag test: whatever hits the obstacle sets it free.
void KinematicUntil::OnCollisionEnter(const engine::Collision& collision) {
    (void)collision;
    if (!m_rb) {
        return;
    }
    if (m_requirement == Requirement::KinematicUntilCollision) {
        m_rb->SetKinematic(false);
    } else if (m_requirement == Requirement::StoppedUntilCollision) {
        m_stopped = false;
    }
}

// Without a kayak in the scene nothing ever comes near.
bool KinematicUntil::IsKayakFar() const {
    const Player* kayak = Player::Instance();
    // A kayak at exactly 30 m already counts as near.
    return kayak == nullptr || engine::Vector3::Distance(transform().position(),
                                                         kayak->transform().position()) > kReleaseDistance;
}

// Only vertical motion (floating, bobbing, falling) remains.
void KinematicUntil::HoldHorizontally() {
    // Both velocity and position are reset, as position alone would let sideways speed build up.
    // With a start of (4, 1, 7), a body drifted to (4.2, 0.6, 7.1) returns to (4, 0.6, 7).
    const engine::Vector3 velocity = m_rb->velocity();
    m_rb->SetVelocity({0.0f, velocity.y, 0.0f});
    const engine::Vector3 position = transform().position();
    transform().SetPosition({m_startPos.x, position.y, m_startPos.z});
}
