#include "game/kayak/CourseProgress.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Vector3;

namespace {

Vector3 Flat(const Vector3& point) {
    return {point.x, 0.0f, point.z};
}

}  // namespace

CourseProgress::CourseProgress(const std::vector<Vector3>& centreLine) {
    if (centreLine.size() < 2) {
        return;
    }
    m_points.reserve(centreLine.size());
    m_lengths.reserve(centreLine.size());
    float length = 0.0f;
    for (const Vector3& point : centreLine) {
        if (!m_points.empty()) {
            length += Vector3::Distance(m_points.back(), Flat(point));
        }
        m_points.push_back(Flat(point));
        m_lengths.push_back(length);
    }
}

// The nearest of all segments, not a search from the last answer: a ghost's
// frames are located in any order, and the river never folds back so close
// that a far reach is nearer than the water the boat is on.
CourseProgress::Place CourseProgress::Locate(const Vector3& position) const {
    Place nearest;
    if (m_points.size() < 2) {
        return nearest;
    }
    const Vector3 at = Flat(position);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        const Vector3 segment = m_points[i + 1] - m_points[i];
        const float squared = segment.SqrMagnitude();
        const float t =
            squared > 0.0f ? engine::Mathf::Clamp01(Vector3::Dot(at - m_points[i], segment) / squared) : 0.0f;
        const float distance = (at - (m_points[i] + segment * t)).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest.along = m_lengths[i] + (m_lengths[i + 1] - m_lengths[i]) * t;
        }
    }
    nearest.aside = std::sqrt(best);
    return nearest;
}
