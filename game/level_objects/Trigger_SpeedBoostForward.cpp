/*
 * A player-tagged collider that enters after the cooldown starts a coroutine. Once per physics
 * step it pushes the kayak along the pad's forward axis and blends its rotation from the one it
 * had on entry towards the pad's. The coroutine and Update share one timer: Update advances it,
 * and each pass sets it back to 0.
 */
#include "game/level_objects/Trigger_SpeedBoostForward.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/Player.h"

using engine::Quaternion;

namespace {

void PlayBoostSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.Boost);
    }
}

}  // namespace

void Trigger_SpeedBoostForward::Start() {
    if (m_time <= 0.0f) {
        engine::Log::Warning("Boost pad '" + name() + "' has a boost time of " + std::to_string(m_time) +
                             "; its boosts last one physics step");
    }
}

void Trigger_SpeedBoostForward::Update() {
    m_timer += engine::Time::deltaTime();
}

// The first pass runs inside the entry and resets the cooldown, so a second
// kayak collider entering in the same step starts no second boost.
void Trigger_SpeedBoostForward::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && m_timer >= kCooldownSeconds) {
        StartSequence(ForceSequence());
    }
}

engine::Sequence Trigger_SpeedBoostForward::ForceSequence() {
    const Player* player = Player::Instance();
    if (player == nullptr || !player->RB) {
        co_return;
    }
    if (m_activationVFX) {
        m_activationVFX->Play();
    }
    PlayBoostSound();
    const Quaternion startRotation = player->transform().rotation();
    const float step = engine::Time::fixedDeltaTime();
    // With a step of 0.02 and a time of 0.5 each pass adds 0.04, about 25 passes in all. A time of
    // 0 gives infinity, which ends the loop after one pass.
    const float progressPerPass = m_time > 0.0f ? step / m_time : engine::Mathf::Infinity;
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Fetched again on each pass, because the player may have gone while the coroutine was
        // suspended.
        player = Player::Instance();
        if (player == nullptr || !player->RB) {
            co_return;
        }
        player->RB->AddForce(transform().forward() * m_force);
        // Turned on the transform, not through the body, so the heading is exact.
        const float turn = engine::Mathf::SmoothStep(0.0f, 1.0f, progress) * m_rotationHelper;
        // SmoothStep gives 0.5 at half progress, so a helper of 2 already makes the blend factor 1
        // there.
        player->transform().SetRotation(Quaternion::Lerp(startRotation, transform().rotation(), turn));
        progress += progressPerPass;
        m_timer = 0.0f;
        co_await engine::NextPhysicsStep();
    }
}
