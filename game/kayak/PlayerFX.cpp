/*
 * Drives the kayak's particle systems in two ways. Update polls the hull each frame and sets the
 * bow sprays' rate from its speed, while strokes and landings arrive as events and fire one-shot
 * effects. Initialize connects those events and Unsubscribe, shared with OnDisable, releases them
 * and clears the tokens. The kayak is looked up through Player::Instance() at each use, so a frame
 * without one just stops the sprays.
 */
#include "game/kayak/PlayerFX.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "game/progress/RaceState.h"

// Safe to call again: the old subscriptions go first.
void PlayerFX::Initialize() {
    // Must come before m_blades is replaced, since the old tokens belong to the old blades'
    // events.
    Unsubscribe();
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    m_blades = player->AnimProxy;
    if (m_blades) {
        m_paddlePosLeft = m_blades->PaddlePosLeft;
        m_paddlePosRight = m_blades->PaddlePosRight;
        // The handler reads the member when the stroke happens, so a blade position assigned later
        // is the one used.
        m_leftPaddle = m_blades->OnLeftPaddle.Subscribe([this] { OnPaddle(m_paddlePosLeft); });
        m_rightPaddle = m_blades->OnRightPaddle.Subscribe([this] { OnPaddle(m_paddlePosRight); });
    }
    if (player->WaterCollision) {
        m_landing = player->WaterCollision->OnCollision.Subscribe([this](float) { OnSplash(); });
    }
}

void PlayerFX::OnDisable() {
    Unsubscribe();
}

void PlayerFX::Unsubscribe() {
    if (m_blades) {
        m_blades->OnLeftPaddle.Unsubscribe(m_leftPaddle);
        m_blades->OnRightPaddle.Unsubscribe(m_rightPaddle);
    }
    Player* player = Player::Instance();
    if (player != nullptr && player->WaterCollision) {
        player->WaterCollision->OnCollision.Unsubscribe(m_landing);
    }
    m_leftPaddle = m_rightPaddle = m_landing = 0;
}

// A kayak at rest or drifting makes no spray; at its top speed the spray is full.
void PlayerFX::Update() {
    const Player* player = Player::Instance();
    if (player == nullptr || !player->Floating || !player->Floating->IsTouchingWater() || !player->RB) {
        RunSprays(0.0f);
        return;
    }
    engine::Vector3 velocity = player->RB->velocity();
    // Bobbing on the waves or falling must not count as speed, so only the horizontal part is
    // measured.
    velocity.y = 0.0f;
    const float speed = velocity.Magnitude();
    // A top speed of zero or less would spoil the division below, so 1 stands in for it.
    const float topSpeed = player->m_maxSpeed > 0.0f ? player->m_maxSpeed : 1.0f;
    // With a rate of 50 and a top speed of 8, moving at 4 gives 50 * 0.5 = 25; beyond the top
    // speed the rate stays at 50.
    RunSprays(speed < kStillSpeed ? 0.0f : m_sprayRate * engine::Mathf::Clamp01(speed / topSpeed));
}

void PlayerFX::RunSprays(float rate) {
    for (const engine::Ref<engine::ParticleSystem>& spray : m_sprays) {
        if (!spray) {
            continue;
        }
        spray->emissionRate = rate;
        if (rate <= 0.0f) {
            spray->Stop();
        } else if (!spray->isPlaying()) {
            spray->Play();
        }
    }
}

// A stroke while the kayak flies over a wave throws no water.
void PlayerFX::OnPaddle(const engine::Ref<engine::Transform>& blade) {
    const Player* player = Player::Instance();
    if (!m_paddleParticle || !blade || player == nullptr || !player->Floating ||
        player->Floating->DistanceFromWater() >= kBladeReach) {
        return;
    }
    // Both blades share one particle system, so it is moved to the striking blade before it plays.
    m_paddleParticle->transform().SetPosition(blade->position());
    m_paddleParticle->Play();
}

// The speed of the fall is not used: every landing in the race splashes.
void PlayerFX::OnSplash() {
    const RaceState* race = RaceState::Current();
    // Outside a running race, such as before the start, a landing shows no splash.
    if (m_splashParticle && race != nullptr && race->CurrentState() == RaceState::State::Running) {
        m_splashParticle->Play();
    }
}
