#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class PlayerAnimationProxy;

// The kayak's particle effects: spray at the bow while the hull runs through
// the water, a splash where a blade bites into it (never in the air), and a
// splash when the kayak lands from a jump during the race. It only watches:
// nothing here touches the kayak's body.
class PlayerFX : public engine::Behaviour {
public:
    static constexpr float kBladeReach = 0.25f;  // metres above the water a blade still reaches it
    static constexpr float kStillSpeed = 0.3f;   // m/s: a drift this slow throws no spray

    // Subscribes to the blade and landing notifications and takes the blades'
    // positions from the paddler; again after a second call, never twice.
    void Initialize();
    void OnDisable() override;
    void Update() override;

    // Run while the kayak touches the water, thicker the faster it goes.
    std::vector<engine::Ref<engine::ParticleSystem>> m_sprays;
    engine::Ref<engine::ParticleSystem> m_paddleParticle;
    engine::Ref<engine::ParticleSystem> m_splashParticle;
    engine::Ref<engine::Transform> m_paddlePosLeft;
    engine::Ref<engine::Transform> m_paddlePosRight;
    // Spray particles per second and system at the kayak's top speed.
    float m_sprayRate = 50.0f;

private:
    void OnPaddle(const engine::Ref<engine::Transform>& blade);
    void OnSplash();
    void RunSprays(float rate);
    void Unsubscribe();

    engine::Ref<PlayerAnimationProxy> m_blades;
    engine::EventToken m_leftPaddle = 0;
    engine::EventToken m_rightPaddle = 0;
    engine::EventToken m_landing = 0;
};
