/*
 * Keeps one state's clock, fade and event cursor. The time runs on unwrapped: LocalTime folds it
 * into the clip's length, while CollectPassedEvents uses it as it is, so each repeat of an event
 * has its own moment. The cursor marks how far events have been handed out. Collecting has to come
 * after AdvanceTime and before Stop, which resets both time and cursor.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : m_name(std::move(name)), m_clip(std::move(clip)) {}

void AnimationState::SetTime(float seconds) {
    m_time = seconds;
    // A jump back makes the events from there on due again, including one exactly at `seconds`. A
    // jump forwards leaves the cursor behind, so the next collection picks up what was skipped.
    if (seconds <= m_eventCursor) {
        RestartEventsAt(seconds);
    }
}

float AnimationState::normalizedTime() const {
    return length() > 0.0f ? m_time / length() : 0.0f;
}

void AnimationState::SetNormalizedTime(float lengths) {
    SetTime(lengths * length());
}

void AnimationState::SetWeight(float weight) {
    m_weight = weight;
    m_fading = false;
}

void AnimationState::SetEnabled(bool enabled) {
    // Only a real switch-on restarts the cursor. Doing it for a state that already plays would
    // make the cursor inclusive again and send an event at that spot twice.
    if (enabled && !m_enabled) {
        RestartEventsAt(m_time);
    }
    m_enabled = enabled;
}

WrapMode AnimationState::effectiveWrapMode() const {
    if (m_wrapMode != WrapMode::Default) {
        return m_wrapMode;
    }
    return m_clip->wrapMode() != WrapMode::Default ? m_clip->wrapMode() : WrapMode::Once;
}

float AnimationState::LocalTime() const {
    const float clipLength = length();
    if (clipLength <= 0.0f) {
        return 0.0f;
    }
    switch (effectiveWrapMode()) {
        case WrapMode::Loop: {
            // fmod keeps the sign: in a 2 s clip a time of -0.5 stays -0.5 and is shifted to 1.5.
            const float wrapped = std::fmod(m_time, clipLength);
            return wrapped < 0.0f ? wrapped + clipLength : wrapped;
        }
        case WrapMode::PingPong: {
            float phase = std::fmod(m_time, 2.0f * clipLength);
            phase = phase < 0.0f ? phase + 2.0f * clipLength : phase;
            // In a 2 s clip, time 3 is phase 3 of 4 and shows 4 - 3 = 1, on the way back.
            return phase <= clipLength ? phase : 2.0f * clipLength - phase;
        }
        default:
            return Mathf::Clamp(m_time, 0.0f, clipLength);
    }
}

void AnimationState::Stop() {
    m_enabled = false;
    m_time = 0.0f;
    m_fading = false;
    RestartEventsAt(0.0f);
}

void AnimationState::FadeTo(float targetWeight, float seconds, bool stopWhenFaded) {
    m_fading = true;
    m_fadeTarget = targetWeight;
    // Going from 0.25 to 1 over 0.5 s gives 1.5 per second. `seconds` is the divisor and has to be
    // above 0.
    m_fadeSpeed = std::fabs(targetWeight - m_weight) / seconds;
    m_stopWhenFaded = stopWhenFaded;
}

void AnimationState::AdvanceFade(float seconds) {
    if (!m_fading) {
        return;
    }
    m_weight = Mathf::MoveTowards(m_weight, m_fadeTarget, m_fadeSpeed * seconds);
    // The exact comparison relies on MoveTowards returning the target itself once it is within
    // reach.
    if (m_weight != m_fadeTarget) {
        return;
    }
    m_fading = false;
    // Stop does not touch the weight, so a faded-out state stays at 0 until something raises it.
    if (m_stopWhenFaded && m_weight <= 0.0f) {
        Stop();
    }
}

void AnimationState::CollectPassedEvents(std::vector<PassedEvent>& passed) {
    // With a negative speed the cursor follows the time back on each step, so events passed on the
    // way are not sent; only one exactly at the new time can be.
    if (m_time < m_eventCursor) {
        RestartEventsAt(m_time);
    }
    const double clipLength = length();
    const WrapMode mode = effectiveWrapMode();
    const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && clipLength > 0.0;
    const double to = repeats ? m_time : std::min<double>(m_time, clipLength);
    for (const AnimationEvent& event : m_clip->events()) {
        if (!repeats) {
            CollectOccurrences(event.time, 0.0, to, event.functionName, passed);
        } else if (mode == WrapMode::Loop) {
            CollectOccurrences(event.time, clipLength, to, event.functionName, passed);
        } else {
            // Forwards and backwards through each period; the turning points once.
            CollectOccurrences(event.time, 2.0 * clipLength, to, event.functionName, passed);
            // In a 2 s clip an event at 0.5 is met at 0.5 going forwards and at 4 - 0.5 = 3.5
            // going back, then every 4 s after each. At 0 or 2 both moments would coincide and the
            // event would be sent twice.
            if (event.time > 0.0f && event.time < clipLength) {
                CollectOccurrences(2.0 * clipLength - event.time, 2.0 * clipLength, to, event.functionName,
                                   passed);
            }
        }
    }
    m_eventCursor = std::max(m_eventCursor, to);
    m_cursorInclusive = false;
}

// Adds every firstTime + k * period (k >= 0; once when period is 0) that lies
// after the cursor and up to `to`.
void AnimationState::CollectOccurrences(double firstTime, double period, double to,
                                        const std::string& functionName,
                                        std::vector<PassedEvent>& passed) const {
    const auto isAfterCursor = [this](double at) {
        return at > m_eventCursor || (m_cursorInclusive && at == m_eventCursor);
    };
    double at = firstTime;
    // Skips whole periods at once, so a long-running loop is not walked from its start. First time
    // 0.5, period 2 and cursor 7 give 0.5 + 3 * 2 = 6.5; the loop below moves on to 8.5, recorded
    // with distance 1.5 if `to` reaches it.
    if (period > 0.0 && at < m_eventCursor) {
        at += std::floor((m_eventCursor - at) / period) * period;
    }
    while (period > 0.0 && !isAfterCursor(at)) {
        at += period;
    }
    for (; at <= to && isAfterCursor(at); at += period) {
        passed.push_back(PassedEvent{at - m_eventCursor, functionName});
        // Without a period `at` would stay put and the loop would never end.
        if (period <= 0.0) {
            return;
        }
    }
}

bool AnimationState::RanOut() const {
    return m_enabled && effectiveWrapMode() == WrapMode::Once && m_time >= length();
}

void AnimationState::RestartEventsAt(float seconds) {
    m_eventCursor = seconds;
    m_cursorInclusive = true;
}

}  // namespace engine
