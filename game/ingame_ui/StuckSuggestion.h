#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A HUD hint that shows when the kayak has barely moved for a second of the
// race, and hides as soon as it moves again.
class StuckSuggestion : public engine::Behaviour {
public:
    static constexpr float kSlowSpeed = 1.0f;     // metres per second
    static constexpr float kStuckSeconds = 1.0f;  // game time

    void Update() override;

    bool IsAnimationPlaying() const { return m_animationPlaying; }

    engine::Ref<engine::GameObject> m_content;
    // The object the hint's animation moves. The animation player arrives
    // with the presentation; until then whether it plays is kept here.
    engine::Ref<engine::Transform> m_animated;

private:
    void TrackSlowTime();
    void ShowHint();
    void HideHint();

    float m_timer = 0.0f;
    bool m_animationPlaying = false;
};
