#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Player;

// Paddles the kayak along a centre line with the same SetPaddling presses
// and releases a player makes: a stroke on the side that turns the bow
// towards a point ahead on the line, alternating sides when on course. For
// headless runs that prove a river can be finished and measure its time.
class Autopilot : public engine::Behaviour {
public:
    static constexpr float kStrokeSeconds = 0.3f;
    static constexpr float kLookAhead = 8.0f;
    static constexpr float kOnCourseDegrees = 8.0f;

    void Update() override;

    // The line it steers along: the level's racing line, else the river's centre line.
    std::vector<engine::Vector3> m_line;
    int StrokesTaken() const { return m_strokes; }

private:
    engine::Vector3 AimPoint(const engine::Vector3& from) const;
    void Stroke(Player& player, bool steerLeft);

    float m_strokeTimer = 0.0f;
    bool m_stroking = false;
    bool m_lastWasLeft = false;
    int m_strokes = 0;
};
