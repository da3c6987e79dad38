#include "game/level_objects/Geysir.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/Player.h"

using engine::Vector3;

void Geysir::Start() {
    if (m_blowTime <= 0.0f) {
        engine::Log::Warning("Geysir '" + name() + "' has a blow time of " + std::to_string(m_blowTime) +
                             "; its bursts last one physics step");
    }
    StartSequence(GeysirSequence());
}

// The burst passes use whatever the last frame decided.
void Geysir::Update() {
    const Player* player = Player::Instance();
    m_playerIsInArea =
        player != nullptr &&
        Vector3::Distance(transform().position(), player->transform().position()) < m_areaOfEffect;
}

// Every wait counts game time, so the cycle freezes while the game is paused.
engine::Sequence Geysir::GeysirSequence() {
    while (true) {
        co_await engine::WaitSeconds(m_sequence.DelayBeforePreBurst);
        // The warning is never stopped: it ends by itself.
        if (m_preBurstVFX) {
            m_preBurstVFX->Play();
        }
        co_await engine::WaitSeconds(m_sequence.DelayBeforeBurst);
        co_await Burst();
        co_await engine::WaitSeconds(m_sequence.DelayAfterBurst);
    }
}

// One pass per physics step until the burst has lasted m_blowTime, whether the
// kayak is in range or not, so the cycle's timing never depends on the kayak.
engine::Sequence Geysir::Burst() {
    if (m_burstVFX) {
        m_burstVFX->Play();
    }
    StartBurstSound();
    const float step = engine::Time::fixedDeltaTime();
    const float progressPerPass = m_blowTime > 0.0f ? step / m_blowTime : engine::Mathf::Infinity;
    float progress = 0.0f;
    do {
        BurstPass();
        progress += progressPerPass;
        co_await engine::NextPhysicsStep();
    } while (progress <= 1.0f);
    if (m_burstVFX) {
        m_burstVFX->Stop();
    }
}

void Geysir::StartBurstSound() {
    m_burstAudioMuted = AudioManager::IsSFXMuted();
    ++m_burstAudioStarts;
    if (m_burstAudio) {
        m_burstAudio->mute = m_burstAudioMuted;
        m_burstAudio->Play();
    }
}

// The jet lifts the kayak and brakes it horizontally; its fall is its own.
void Geysir::BurstPass() {
    Player* player = Player::Instance();
    if (!m_playerIsInArea || player == nullptr || !player->RB) {
        return;
    }
    engine::Rigidbody& body = *player->RB;
    body.AddForce(Vector3::up * m_blowForce);
    const float keep = 1.0f - m_slowDownMultiplier;
    const Vector3 velocity = body.velocity();
    body.SetVelocity({velocity.x * keep, velocity.y, velocity.z * keep});
}
