/*
 * Watches the kayak's height above the moving water and raises OnCollision when it comes down from
 * the air. Update runs the test and sends the falling speed; the timer then holds off further
 * tests for m_minCollisionInterval.
 */
#include "game/kayak/PlayerWaterCollision.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/River.h"

void PlayerWaterCollision::Start() {
    m_floating = GetComponent<FloatingObject>();
    if (!m_floating) {
        engine::Log::Warning("The kayak '" + name() + "' has no floating body; its landings report no speed");
    }
}

void PlayerWaterCollision::Update() {
    if (TestLanding()) {
        m_collisionTimer = 0.0f;
        OnCollision.Raise(FallingSpeed());
    }
    m_collisionTimer += engine::Time::deltaTime();
}

// While the interval runs nothing is tested, so the kayak's air state is the
// one it had at the last landing.
bool PlayerWaterCollision::TestLanding() {
    if (m_collisionTimer < m_minCollisionInterval) {
        return false;
    }
    const engine::Vector3 position = transform().position();
    const float height = position.y - River::GetWaterLevel(position);
    // Compares with the state of the previous test, so it must precede the update of m_wasInAir.
    // Heights of 0.6 and then 0.1 make a landing; 0.1 twice does not.
    const bool landed = m_wasInAir && height < kAirborneHeight;
    m_wasInAir = height > kAirborneHeight;
    return landed;
}

float PlayerWaterCollision::FallingSpeed() const {
    if (!m_floating || !m_floating->RB) {
        return 0.0f;
    }
    // Upward is positive in the body's velocity, so a fall of -3 is reported as 3.
    return -m_floating->RB->velocity().y;
}
