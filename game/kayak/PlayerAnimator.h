#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/kayak/Player.h"

// The paddler's animation: asks for a clip by name and cross-fades the
// paddler model's animation player (found among the kayak's children) to it
// only when it changes, since the kayak asks in every physics step.
class PlayerAnimator : public engine::Behaviour {
public:
    static constexpr float kIdleFadeSeconds = 0.3f;
    static constexpr float kStrokeFadeSeconds = 0.1f;

    void Paddle(Player::Direction dir);
    void Prewarm();
    void Cheer();

    const std::string& CurrentClip() const { return m_currentClip; }
    float CurrentBlend() const { return m_currentBlend; }

    std::string m_clipPaddleIdle = "PaddleIdle";
    std::string m_clipPaddleLeft = "PaddleLeft";
    std::string m_clipPaddleRight = "PaddleRight";
    std::string m_clipCheer = "Cheer";
    std::string m_clipPrewarm = "Prewarm";

private:
    void PlayAnimation(const std::string& clip, float blend);
    engine::Animation* AnimationPlayer();

    engine::Ref<engine::Animation> m_animator;

    std::string m_currentClip;
    float m_currentBlend = 0.0f;
};
