/*
 * Reduces a recorded run to two parallel lists, distance down the river and the time it was
 * reached. The constructor adds to both only what Extends accepts, which keeps them strictly
 * rising as the search in TimeAt requires.
 */
#include "game/ghosts/GhostProgress.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/math/Mathf.h"
#include "game/kayak/CourseProgress.h"

GhostProgress::GhostProgress(const std::vector<GhostData::Frame>& frames, const CourseProgress& course) {
    m_along.reserve(frames.size());
    m_time.reserve(frames.size());
    for (const GhostData::Frame& frame : frames) {
        const CourseProgress::Place place = course.Locate(frame.Position);
        if (place.aside <= kOffRiver && Extends(place.along, frame.Time)) {
            m_along.push_back(place.along);
            m_time.push_back(frame.Time);
        }
    }
}

bool GhostProgress::Extends(float along, float time) const {
    if (m_along.empty()) {
        return true;
    }
    const float elapsed = time - m_time.back();
    const float gained = along - m_along.back();
    // The allowance grows with the time since the last kept frame: after 0.1 s a gain of up to 30
    // * 0.1 + 5 = 8 metres passes.
    return elapsed > 0.0f && gained > 0.0f && gained <= kTopSpeed * elapsed + kLeapSlack;
}

std::optional<float> GhostProgress::TimeAt(float along) const {
    if (m_along.empty() || along < m_along.front() || along > m_along.back()) {
        return std::nullopt;
    }
    const auto after = std::upper_bound(m_along.begin(), m_along.end(), along);
    if (after == m_along.end()) {
        return m_time.back();
    }
    // At least 1, because along is not below the first entry, so i - 1 is valid.
    const auto i = static_cast<std::size_t>(std::distance(m_along.begin(), after));
    const float f = engine::Mathf::InverseLerp(m_along[i - 1], m_along[i], along);
    return engine::Mathf::Lerp(m_time[i - 1], m_time[i], f);
}
