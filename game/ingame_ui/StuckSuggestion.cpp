#include "game/ingame_ui/StuckSuggestion.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/kayak/Player.h"
#include "game/progress/RaceState.h"

// Outside the race the hint keeps whatever look it had.
void StuckSuggestion::Update() {
    const RaceState* run = RaceState::Current();
    if (run == nullptr || run->CurrentState() != RaceState::State::Running) {
        return;
    }
    TrackSlowTime();
    if (m_timer > kStuckSeconds) {
        ShowHint();
    } else {
        HideHint();
    }
}

void StuckSuggestion::TrackSlowTime() {
    const Player* kayak = Player::Instance();
    const bool slow = kayak != nullptr && kayak->RB && kayak->RB->velocity().Magnitude() < kSlowSpeed;
    m_timer = slow ? m_timer + engine::Time::deltaTime() : 0.0f;
}

// Playing the clip again while it plays would restart the pulse every frame.
void StuckSuggestion::ShowHint() {
    if (m_content) {
        m_content->SetActive(true);
    }
    if (m_animator && !m_animator->isPlaying()) {
        m_animator->Play();
    }
}

// The animation may have stopped mid-pulse: its object goes back to full size.
void StuckSuggestion::HideHint() {
    if (m_animator) {
        m_animator->transform().SetLocalScale(engine::Vector3::one);
        m_animator->Stop();
    }
    if (m_content) {
        m_content->SetActive(false);
    }
}
