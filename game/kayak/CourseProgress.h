#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// How far down the river a point is: the distance along the river's centre
// line to the line's point nearest to it, on the water's plane (heights
// ignored). Measured on the line rather than straight from the start, so a
// bend or an island does not mislead about who is ahead. Built once from the
// line; a lookup scans the line's segments and allocates nothing.
class CourseProgress {
public:
    // Where a point lies against the line, in metres.
    struct Place {
        float along = 0.0f;  // from the line's first point, 0 up to Length()
        float aside = 0.0f;  // from the line, sideways
    };

    CourseProgress() = default;
    // A line of fewer than two points measures every place as 0.
    explicit CourseProgress(const std::vector<engine::Vector3>& centreLine);

    Place Locate(const engine::Vector3& position) const;
    float Along(const engine::Vector3& position) const { return Locate(position).along; }
    float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }

private:
    std::vector<engine::Vector3> m_points;  // heights dropped
    std::vector<float> m_lengths;           // along the line up to each point
};
