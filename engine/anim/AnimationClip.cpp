/*
 * Fills a clip's curves and events and stretches its length to cover what is added; adding or
 * replacing never shortens it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SetLength(float seconds) {
    m_length = std::max(seconds, 0.0f);
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    if (property == AnimatedProperty::Active) {
        curve.SetInterpolation(CurveInterpolation::Step);
    }
    // Replacing a 3 s curve with a 1 s one leaves the length at 3. A length cut by SetLength grows
    // again if a longer curve is set afterwards.
    m_length = std::max(m_length, curve.duration());
    auto same = std::find_if(m_curves.begin(), m_curves.end(), [&](const Curve& existing) {
        return existing.path == path && existing.property == property;
    });
    if (same != m_curves.end()) {
        same->curve = std::move(curve);
        return;
    }
    m_curves.push_back(Curve{std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    time = std::max(time, 0.0f);
    m_length = std::max(m_length, time);
    // upper_bound places an event behind those already at the same time, so equal times keep the
    // order in which they were added.
    auto after = std::upper_bound(m_events.begin(), m_events.end(), time,
                                  [](float t, const AnimationEvent& event) { return t < event.time; });
    m_events.insert(after, AnimationEvent{time, std::move(functionName)});
}

}  // namespace engine
