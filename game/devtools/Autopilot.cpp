/*
 * Steers by choosing which side to stroke, one timed press at a time. Each frame Update either
 * times the press under way or picks the next side from the angle between the heading and the
 * point AimPoint returns. Stroke starts a press and records its side, which the release and the
 * alternation both read back.
 */
#include "game/devtools/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"

using engine::Vector3;

void Autopilot::Update() {
    Player* player = Player::Instance();
    const GameManager* run = GameManager::Instance();
    if (player == nullptr || run == nullptr || run->CurrentState() != GameManager::State::Running ||
        m_line.empty()) {
        return;
    }
    m_strokeTimer += engine::Time::deltaTime();
    if (m_stroking) {
        if (m_strokeTimer >= kStrokeSeconds) {
            // The side must be the one Stroke pressed, or that paddle would stay held.
            player->SetPaddling(m_lastWasLeft ? Player::Direction::Left : Player::Direction::Right, false);
            m_stroking = false;
        }
        return;
    }
    const engine::Transform& kayak = player->transform();
    const Vector3 toAim = AimPoint(kayak.position()) - kayak.position();
    const Vector3 forward = kayak.forward();
    // Positive when the aim point lies to the right of the heading.
    const float error =
        std::atan2(forward.z * toAim.x - forward.x * toAim.z, forward.x * toAim.x + forward.z * toAim.z) *
        engine::Mathf::Rad2Deg;
    // With forward (0, 0, 1) and an aim offset of (1, 0, 4), the angle is atan2(1, 4), about 14
    // degrees: over 8, so it strokes on the right.
    if (error > kOnCourseDegrees) {
        Stroke(*player, false);
    } else if (error < -kOnCourseDegrees) {
        Stroke(*player, true);
    } else {
        Stroke(*player, !m_lastWasLeft);
    }
}

void Autopilot::Stroke(Player& player, bool steerLeft) {
    player.SetPaddling(steerLeft ? Player::Direction::Left : Player::Direction::Right, true);
    m_lastWasLeft = steerLeft;
    m_stroking = true;
    m_strokeTimer = 0.0f;
    ++m_strokes;
}

// The centre-line point a look-ahead distance downstream of the nearest one.
Vector3 Autopilot::AimPoint(const Vector3& from) const {
    size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < m_line.size(); ++i) {
        const float d = (m_line[i] - from).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    float travelled = 0.0f;
    size_t aim = nearest;
    // Whole segments are added: with points 3 apart it stops after three, 9 along. Near the end it
    // settles for the last point.
    while (aim + 1 < m_line.size() && travelled < kLookAhead) {
        travelled += Vector3::Distance(m_line[aim], m_line[aim + 1]);
        ++aim;
    }
    // Valid only for a line with points, which Update checks before calling.
    return m_line[aim];
}
