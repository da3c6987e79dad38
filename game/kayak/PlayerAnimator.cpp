#include "game/kayak/PlayerAnimator.h"

void PlayerAnimator::Paddle(Player::Direction dir) {
    switch (dir) {
        case Player::Direction::None:
            PlayAnimation(m_clipPaddleIdle, kIdleFadeSeconds);
            break;
        case Player::Direction::Right:
            PlayAnimation(m_clipPaddleRight, kStrokeFadeSeconds);
            break;
        case Player::Direction::Left:
            PlayAnimation(m_clipPaddleLeft, kStrokeFadeSeconds);
            break;
    }
}

void PlayerAnimator::Prewarm() {
    PlayAnimation(m_clipPrewarm, Player::kPrewarmFadeSeconds);
}

void PlayerAnimator::Cheer() {
    PlayAnimation(m_clipCheer, Player::kCheerFadeSeconds);
}

// The animation player itself arrives with the presentation; until then the
// choice is kept so it can be read and tested. Only changes get through.
void PlayerAnimator::PlayAnimation(const std::string& clip, float blend) {
    if (clip == m_currentClip) {
        return;
    }
    m_currentClip = clip;
    m_currentBlend = blend;
}
