/*
 * Keeps keys sorted by time, no two at the same time, and reads values between them. Evaluate
 * settles empty curves and times outside the keys itself, so EvaluateSegment runs only with a key
 * on both sides and a span above 0.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation interpolation)
    : m_interpolation(interpolation) {
    for (const Keyframe& key : keys) {
        AddKey(key.time, key.value);
    }
}

void AnimationCurve::AddKey(float time, float value) {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), time,
                               [](const Keyframe& key, float t) { return key.time < t; });
    if (at != m_keys.end() && at->time == time) {
        at->value = value;
        return;
    }
    m_keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // Finds the first key later than `time`. With keys at 0, 1 and 2, time 1 gives index 2 and so
    // segment 1: a time exactly on a key belongs to the segment it starts, which makes Step curves
    // switch at the key itself.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(static_cast<size_t>(next - m_keys.begin()) - 1, time);
}

float AnimationCurve::AutoTangent(size_t index) const {
    if (index == 0 || index + 1 >= m_keys.size()) {
        return 0.0f;
    }
    const Keyframe& before = m_keys[index - 1];
    const Keyframe& after = m_keys[index + 1];
    // Keys (0, 0), (1, 5), (2, 4) give the middle one a slope of (4 - 0) / (2 - 0) = 2 per second;
    // its own value plays no part.
    return (after.value - before.value) / (after.time - before.time);
}

float AnimationCurve::EvaluateSegment(size_t first, float time) const {
    const Keyframe& a = m_keys[first];
    const Keyframe& b = m_keys[first + 1];
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    switch (m_interpolation) {
        case CurveInterpolation::Step:
            return a.value;
        case CurveInterpolation::Linear:
            return a.value + (b.value - a.value) * t;
        case CurveInterpolation::Smooth:
            break;
    }
    // Cubic Hermite weights. The tangents are per second while t runs from 0 to 1, hence the
    // factor `span`. Between two lone keys of 0 and 10 both tangents are 0, and t = 0.25 gives h01
    // = 0.15625, so 1.5625.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * AutoTangent(first) + h01 * b.value +
           h11 * span * AutoTangent(first + 1);
}

}  // namespace engine
