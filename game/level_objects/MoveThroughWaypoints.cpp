#include "game/level_objects/MoveThroughWaypoints.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void MoveThroughWaypoints::Start() {
    if (!HasUsablePath()) {
        SetEnabled(false);
        return;
    }
    NextWaypoint();
    m_moveTransform->SetPosition(PositionOf(m_waypoints[0]));
    StartSequence(Sequence());
}

bool MoveThroughWaypoints::HasUsablePath() const {
    if (!m_moveTransform) {
        engine::Log::Error("MoveThroughWaypoints on '" + name() + "' has nothing to move");
        return false;
    }
    if (m_waypoints.size() < 2) {
        engine::Log::Error("MoveThroughWaypoints on '" + name() + "' needs at least two waypoints");
        return false;
    }
    for (const Waypoint& waypoint : m_waypoints) {
        if (!waypoint.Transform) {
            engine::Log::Error("MoveThroughWaypoints on '" + name() + "' has a waypoint without a marker");
            return false;
        }
    }
    return true;
}

void MoveThroughWaypoints::NextWaypoint() {
    const int count = static_cast<int>(m_waypoints.size());
    m_prevWaypoint = m_waypoints[static_cast<size_t>(m_waypointIndex)];
    m_waypointIndex += m_indexAscending ? 1 : -1;
    if (m_waypointIndex >= count) {
        if (m_type == Type::PingPong) {
            m_indexAscending = false;
            m_waypointIndex = count - 2;
        } else {
            m_waypointIndex = 0;
        }
    } else if (m_waypointIndex < 0) {
        m_indexAscending = true;
        m_waypointIndex = 1;
    }
    m_nextWaypoint = m_waypoints[static_cast<size_t>(m_waypointIndex)];
}

// A Once path ends after the leg that wraps the index back to the start, so
// it rests on the last waypoint.
engine::Sequence MoveThroughWaypoints::Sequence() {
    do {
        co_await MoveBetweenWaypoints(m_nextWaypoint);
    } while (m_type != Type::Once || m_waypointIndex != 0);
}

// The last pass stops just short of the waypoint; the next leg starts on it.
engine::Sequence MoveThroughWaypoints::MoveBetweenWaypoints(Waypoint next) {
    float legTimer = 0.0f;
    while (legTimer <= 1.0f) {
        if (!m_moveTransform) {
            co_return;
        }
        const Vector3 from = PositionOf(m_prevWaypoint);
        const Vector3 to = PositionOf(next);
        m_moveTransform->SetPosition(
            Vector3::Lerp(from, to, engine::Mathf::SmoothStep(0.0f, 1.0f, legTimer)));
        legTimer += engine::Time::deltaTime() / next.MoveTime;
        co_await engine::NextFrame();
    }
    NextWaypoint();
    co_await engine::WaitSeconds(next.Delay);
}

void MoveThroughWaypoints::Update() {
    Rotate();
}

// Independent of the legs: while waiting at a waypoint the object already
// turns towards the following one.
void MoveThroughWaypoints::Rotate() {
    if (!m_moveTransform) {
        return;
    }
    const Vector3 heading = (PositionOf(m_nextWaypoint) - m_moveTransform->position()).Normalized();
    if (heading == Vector3::zero) {
        return;  // on the waypoint itself there is nowhere to look
    }
    const Quaternion target = Quaternion::LookRotation(heading);
    const float factor = engine::Time::deltaTime() * m_rotationSpeed;
    m_moveTransform->SetRotation(Quaternion::Lerp(m_moveTransform->rotation(), target, factor));
}

Vector3 MoveThroughWaypoints::PositionOf(const Waypoint& waypoint) const {
    return waypoint.Position(m_moveTransform ? m_moveTransform->position() : Vector3::zero);
}
