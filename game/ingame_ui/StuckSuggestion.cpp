#include "game/ingame_ui/StuckSuggestion.h"

#include "engine/core/Time.h"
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

void StuckSuggestion::ShowHint() {
    m_animationPlaying = true;
    if (m_content) {
        m_content->SetActive(true);
    }
}

// The animation may have stopped mid-pulse: its object goes back to full size.
void StuckSuggestion::HideHint() {
    if (m_animated) {
        m_animated->SetLocalScale(engine::Vector3::one);
    }
    m_animationPlaying = false;
    if (m_content) {
        m_content->SetActive(false);
    }
}
