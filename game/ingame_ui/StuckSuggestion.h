#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A HUD hint that shows when the kayak has barely moved for a second of the
// race, pulsing through its animation, and hides as soon as it moves again.
class StuckSuggestion : public engine::Behaviour {
public:
    static constexpr float kSlowSpeed = 1.0f;     // metres per second
    static constexpr float kStuckSeconds = 1.0f;  // game time

    void Update() override;

    // Scene data: the hint, and the animation whose default clip pulses it.
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::Animation> m_animator;

private:
    void TrackSlowTime();
    void ShowHint();
    void HideHint();

    float m_timer = 0.0f;
};
