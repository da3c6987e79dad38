#include "game/level_objects/Whirlpool.h"

#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/Player.h"

using engine::Vector3;

void Whirlpool::Awake() {
    ApplyMute();
}

// A sound placed after the whirlpool was made is found at its first frame.
void Whirlpool::Start() {
    ApplyMute();
}

void Whirlpool::OnEnable() {
    m_muteSubscription = AudioManager::OnSFXMuteChanged.Subscribe([this] { ApplyMute(); });
    ApplyMute();
}

void Whirlpool::ApplyMute() {
    if (!m_audioSource) {
        m_audioSource = GetComponentInChildren<engine::AudioSource>();
    }
    m_audioMuted = AudioManager::IsSFXMuted();
    if (m_audioSource) {
        m_audioSource->mute = m_audioMuted;
    }
}

// A whirlpool switched off while it holds the kayak lets it go, so the kayak
// is never left trapped with nothing pulling it.
void Whirlpool::OnDisable() {
    AudioManager::OnSFXMuteChanged.Unsubscribe(m_muteSubscription);
    Release();
}

// The kayak has several "Player" colliders: each entry notes the ceiling again,
// and the first exit of any of them lets the kayak go.
void Whirlpool::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        Trap();
    }
}

void Whirlpool::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        Release();
    }
}

void Whirlpool::Trap() {
    Player* player = Player::Instance();
    if (player == nullptr || !player->RB) {
        return;
    }
    m_prevMaxAngVel = player->RB->maxAngularVelocity();
    player->RB->SetMaxAngularVelocity(m_maxAngularVelocity);
    player->Trapped = true;
    m_active = true;
}

void Whirlpool::Release() {
    if (!m_active) {
        return;
    }
    m_active = false;
    Player* player = Player::Instance();
    if (player == nullptr || !player->RB) {
        return;
    }
    player->Trapped = false;
    player->RB->SetMaxAngularVelocity(m_prevMaxAngVel);
}

// No pull at the exact centre: a near-zero direction normalises to zero.
void Whirlpool::FixedUpdate() {
    Player* player = Player::Instance();
    if (!m_active || player == nullptr || !player->RB) {
        return;
    }
    const Vector3 towardsCentre = (transform().position() - player->transform().position()).Normalized();
    player->RB->AddForce(towardsCentre * m_attractionForce);
    player->RB->AddTorque(Vector3::up * m_torque);
}
