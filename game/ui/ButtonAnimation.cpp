/*
 * Turns presses and releases into clip playback, choosing the route by the time scale. Play stops
 * a stepping still under way, then either lets the engine play the clip by name or starts
 * SampleAnimation, which steps it through HandSteppedAnimation.
 */
#include "game/ui/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/HandSteppedAnimation.h"

void ButtonAnimation::SetClips(engine::Animation* animator, Clip down, Clip up) {
    m_animator = animator;
    m_downClip = std::move(down);
    m_upClip = std::move(up);
    if (animator != nullptr) {
        HandSteppedAnimation::Register(*animator, m_downClip);
        HandSteppedAnimation::Register(*animator, m_upClip);
    }
}

void ButtonAnimation::Start() {
    m_button = GetComponent<engine::Button>();
    // Clips that came as scene data are registered this way too. SetClips takes them by value, so
    // assigning the members to themselves does no harm.
    SetClips(m_animator.Get(), m_downClip, m_upClip);
}

void ButtonAnimation::OnPointerDown(const engine::PointerEventData&) {
    Play(m_downClip);
}

void ButtonAnimation::OnPointerUp(const engine::PointerEventData&) {
    Play(m_upClip);
}

// A press replaces the one before it, hand-stepped or not.
void ButtonAnimation::Play(const Clip& clip) {
    if (!m_button || !m_button->interactable() || !m_animator || clip == nullptr) {
        return;
    }
    StopSequence(m_sampleRoutine);
    if (engine::Time::timeScale() > 0.0f) {
        // A stepping stopped midway never put its clips back, so this one may be missing, and Play
        // finds it by name.
        HandSteppedAnimation::Register(*m_animator, clip);
        m_animator->Play(clip->name());
        return;
    }
    m_sampleRoutine = StartSequence(SampleAnimation(clip));
}

// The default clip is cleared afterwards, so showing the button again does
// not replay its last press.
engine::Sequence ButtonAnimation::SampleAnimation(Clip clip) {
    co_await HandSteppedAnimation::PlayAlone(m_animator, std::move(clip), m_downClip, m_upClip);
    if (m_animator) {
        m_animator->SetClip(nullptr);
    }
}
