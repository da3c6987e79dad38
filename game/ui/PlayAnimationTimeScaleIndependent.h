#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

// Plays the states already on the animation beside it, in real time, every
// time its object becomes active, at any time scale: an effect that must run
// on a frozen game. Each enable starts over from the beginning; when the
// animation's default clip loops, so does this, while the object stays active.
class PlayAnimationTimeScaleIndependent : public engine::Behaviour {
public:
    float m_animationSpeed = 1.0f;  // factor on real time; scene data

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animation> m_animator;
    engine::SequenceHandle m_routine;
};
