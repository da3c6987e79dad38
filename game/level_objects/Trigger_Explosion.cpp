/*
 * A solid contact and a trigger entry both lead to the same check, which lets a player-tagged
 * object through once the timer, advanced each frame, has reached the interval. The explosion then
 * restarts that timer, plays its effects and pushes the player's body away from the origin.
 */
#include "game/level_objects/Trigger_Explosion.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/Player.h"

void Trigger_Explosion::Start() {
    if (!m_explosionOrigin) {
        engine::Log::Warning("Explosion '" + name() +
                             "' has no origin; it pushes away from its own position");
        m_explosionOrigin = transform();
    }
}

void Trigger_Explosion::Update() {
    m_timer += engine::Time::deltaTime();
}

void Trigger_Explosion::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider != nullptr) {
        ExplodeIfArmed(collision.collider->gameObject());
    }
}

void Trigger_Explosion::OnTriggerEnter(engine::Collider& other) {
    ExplodeIfArmed(other.gameObject());
}

// A kayak resting on the object explodes it only on new contacts or entries.
void Trigger_Explosion::ExplodeIfArmed(const engine::GameObject& toucher) {
    // The timer starts at 0, so with the default interval of 1 a touch 0.4 seconds after the start
    // does nothing.
    if (toucher.CompareTag("Player") && m_timer >= m_minIntervalBetweenExplosions) {
        Explode();
    }
}

void Trigger_Explosion::Explode() {
    Player* player = Player::Instance();
    // Returning before the timer is reset leaves the object armed for the next touch.
    if (player == nullptr || !player->RB || !m_explosionOrigin) {
        return;
    }
    m_timer = 0.0f;
    if (m_explosionVFX) {
        m_explosionVFX->Play();
    }
    AudioManager* audio = AudioManager::Instance();
    if (m_explosionAudio.IsValid() && audio != nullptr) {
        audio->PlaySFX(m_explosionAudio);
    }
    // Normalised, so the distance to the origin does not change the strength of the push.
    const engine::Vector3 away =
        (player->transform().position() - m_explosionOrigin->position()).Normalized();
    player->RB->AddForce(away * m_explosionForce);
}
