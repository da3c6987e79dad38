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

// Only changes get through. A kayak without a paddler model still keeps the
// choice, so it can be read.
void PlayerAnimator::PlayAnimation(const std::string& clip, float blend) {
    if (clip == m_currentClip) {
        return;
    }
    m_currentClip = clip;
    m_currentBlend = blend;
    if (engine::Animation* animation = AnimationPlayer()) {
        animation->CrossFade(clip, blend);
    }
}

// Looked up when first needed: the kayak asks for its first clip while it is
// being created, before the paddler may have woken.
engine::Animation* PlayerAnimator::AnimationPlayer() {
    if (!m_animator) {
        m_animator = GetComponentInChildren<engine::Animation>(true);
    }
    return m_animator.Get();
}
