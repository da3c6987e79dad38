/*
 * Draws one speed at start and gives it to every animation state alike.
 */
#include "game/environment/VariateAnimationSpeed.h"

#include "engine/anim/Animation.h"

void VariateAnimationSpeed::Start() {
    std::uniform_real_distribution<float> speed(m_baseSpeed - m_variation, m_baseSpeed + m_variation);
    // Base 1 with variation 0.2 gives 0.8 to 1.2; without variation nothing is drawn.
    SetSpeed(m_variation > 0.0f ? speed(m_random) : m_baseSpeed);
}

void VariateAnimationSpeed::SetSpeed(float speed) {
    const auto* animation = GetComponent<engine::Animation>();
    if (animation == nullptr) {
        return;
    }
    for (int i = 0; i < animation->GetClipCount(); ++i) {
        animation->GetStateAt(i)->SetSpeed(speed);
    }
}
