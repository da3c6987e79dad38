#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "game/audio/AudioClipDataList.h"

// The kayak's sounds: a stroke as the blade enters the water (never in the
// air), a knock against the banks, a splash when it lands from a jump.
class PlayerAnimationProxy;

class PlayerAudio : public engine::Behaviour {
public:
    static constexpr float kStrokeHeight = 0.25f;       // above the water a stroke is silent
    static constexpr float kFullKnockSpeed = 6.0f;      // m/s of impact for a knock at full volume
    static constexpr float kSilentLandingSpeed = 2.0f;  // m/s of fall below which a landing is silent

    // Subscribes to the kayak's blade, collision and landing notifications.
    void Initialize();
    void OnDisable() override;

    AudioClipDataList m_splashClips;
    AudioClipDataList m_paddleClips;
    AudioClipDataList m_collisionClips;
    // The name of the surface material whose colliders knock.
    std::string m_collisionAudioMaterial;
    engine::Ref<engine::AudioSource> m_splashSource;

private:
    void OnPaddle();
    void OnCollision(const engine::Collision& collision);
    void OnWaterCollision(float speed);

    // Looked up by the audio itself, inactive parts included: while the kayak
    // is being built its paddler may not be active yet.
    engine::Ref<PlayerAnimationProxy> m_blades;
    engine::EventToken m_leftPaddle = 0;
    engine::EventToken m_rightPaddle = 0;
    engine::EventToken m_collision = 0;
    engine::EventToken m_landing = 0;
};
