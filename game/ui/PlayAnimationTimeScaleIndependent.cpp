/*
 * Ties one hand-stepped routine to the time its object is enabled.
 */
#include "game/ui/PlayAnimationTimeScaleIndependent.h"

#include "engine/core/GameObject.h"
#include "game/ui/HandSteppedAnimation.h"

void PlayAnimationTimeScaleIndependent::Awake() {
    m_animator = GetComponent<engine::Animation>();
}

void PlayAnimationTimeScaleIndependent::OnEnable() {
    // Any routine still held is stopped first, so that two never step the same states at once.
    StopSequence(m_routine);
    m_routine = StartSequence(
        HandSteppedAnimation::StepStates(m_animator, m_animationSpeed, HandSteppedAnimation::Wrap::Keep,
                                         HandSteppedAnimation::Repeat::WhileDefaultClipLoops));
}

void PlayAnimationTimeScaleIndependent::OnDisable() {
    StopSequence(m_routine);
}
