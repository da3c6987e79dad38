#pragma once

#include <optional>
#include <vector>

#include "game/ghost_data/GhostData.h"

class CourseProgress;

// How one recorded run went down the course: for each distance along the
// river, the race time at which the run first got there. Built once from the
// run's frames; a lookup is a binary search and allocates nothing.
//
// Frames that cannot be trusted are left out, so a bad recording shows no
// gap rather than a wrong one: frames off the river, frames that do not move
// the run further down than it already was (going backwards, or standing),
// frames out of time order, and frames that leap further down the river than
// any boat could have gone since the last one kept.
class GhostProgress {
public:
    // Metres from the centre line beyond which a frame is off the river.
    static constexpr float kOffRiver = 40.0f;
    // Metres per second no boat reaches, and metres of slack on top of it.
    static constexpr float kTopSpeed = 30.0f;
    static constexpr float kLeapSlack = 5.0f;

    GhostProgress() = default;
    GhostProgress(const std::vector<GhostData::Frame>& frames, const CourseProgress& course);

    // The race time, in seconds, at which the run first reached `along`
    // metres down the river, between the two frames around it; none before
    // its first kept frame and beyond the farthest it got.
    std::optional<float> TimeAt(float along) const;
    // Metres down the river the run got, 0 when no frame was kept.
    float Reach() const { return m_along.empty() ? 0.0f : m_along.back(); }

private:
    bool Extends(float along, float time) const;

    std::vector<float> m_along;  // strictly increasing
    std::vector<float> m_time;   // strictly increasing
};
