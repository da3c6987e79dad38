/*
 * Turns the kayak's blade, collision and landing notifications into random clips played through
 * the AudioManager. Initialize subscribes three handlers to four events and stores their tokens;
 * OnDisable uses the tokens to unsubscribe. The handlers decide whether the moment deserves a
 * sound. Knocks and splashes then go through PlayRandomWith, which sets the loudness from the
 * speed, while strokes play as their list describes them.
 */
#include "game/kayak/PlayerAudio.h"

#include <algorithm>
#include <optional>

#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioRandom.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerCollisionProxy.h"
#include "game/kayak/PlayerWaterCollision.h"

namespace {

// The record is kept with the loudness (and pitch, when given) of its last play.
void PlayRandomWith(AudioClipDataList& list, float volume, std::optional<float> pitch = std::nullopt) {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr || list.AudioClips.empty()) {
        return;
    }
    if (AudioClipData* data = list.GetRandomClip()) {
        data->Volume = volume;
        // Without a given pitch the record keeps the one it has, so splashes sound at the pitch
        // stored in their list.
        data->Pitch = pitch.value_or(data->Pitch);
        audio->PlaySFX(*data);
    }
}

}  // namespace

// Needs a Player whose CollisionProxy and WaterCollision are already set: a part that is absent
// now is skipped, and its sound stays silent until another call.
void PlayerAudio::Initialize() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    m_blades = player->GetComponentInChildren<PlayerAnimationProxy>(true);
    if (m_blades) {
        m_leftPaddle = m_blades->OnLeftPaddle.Subscribe([this] { OnPaddle(); });
        m_rightPaddle = m_blades->OnRightPaddle.Subscribe([this] { OnPaddle(); });
    }
    if (player->CollisionProxy) {
        m_collision = player->CollisionProxy->OnCollision.Subscribe(
            [this](const engine::Collision& collision) { OnCollision(collision); });
    }
    if (player->WaterCollision) {
        m_landing =
            player->WaterCollision->OnCollision.Subscribe([this](float speed) { OnWaterCollision(speed); });
    }
}

void PlayerAudio::OnDisable() {
    // The blades are released before the player is looked up, because m_blades is held here and
    // can outlive Player::Instance().
    if (m_blades) {
        m_blades->OnLeftPaddle.Unsubscribe(m_leftPaddle);
        m_blades->OnRightPaddle.Unsubscribe(m_rightPaddle);
    }
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    if (player->CollisionProxy) {
        player->CollisionProxy->OnCollision.Unsubscribe(m_collision);
    }
    if (player->WaterCollision) {
        player->WaterCollision->OnCollision.Unsubscribe(m_landing);
    }
}

// A stroke while the kayak flies over a wave makes no sound.
void PlayerAudio::OnPaddle() {
    const Player* player = Player::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (player == nullptr || !player->Floating || audio == nullptr) {
        return;
    }
    if (player->Floating->DistanceFromWater() < kStrokeHeight) {
        audio->PlayRandomAudio(m_paddleClips);
    }
}

// Louder the harder the hit, full from kFullKnockSpeed on; pitched low so a
// knock never sounds like a click.
void PlayerAudio::OnCollision(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider;
    // Colliders without a material, or with one of another name, make no knock.
    if (other == nullptr || !other->material() || other->material()->name != m_collisionAudioMaterial) {
        return;
    }
    const float speed = collision.relativeVelocity.Magnitude();
    // A hit at 3 m/s gives 3 / 6 = 0.5, half volume.
    PlayRandomWith(m_collisionClips, speed / kFullKnockSpeed, AudioRandom::Range(0.5f, 0.8f));
}

void PlayerAudio::OnWaterCollision(float speed) {
    if (speed < kSilentLandingSpeed) {
        return;
    }
    // The quietest audible landing, at 2 m/s, gives (2 - 1) * 0.25 = 0.25; from 2.6 m/s on the
    // loudness stays at 0.4.
    PlayRandomWith(m_splashClips, std::clamp((speed - 1.0f) * 0.25f, 0.1f, 0.4f));
}
