#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/level_objects/Waypoint.h"

// Moves an object along a list of waypoints (once, in a loop or back and
// forth), easing each leg and turning the object towards where it goes.
// Positions are set on the transform directly, not through physics.
class MoveThroughWaypoints : public engine::Behaviour {
public:
    enum class Type { Once = 0, Loop = 1, PingPong = 2 };

    void Start() override;
    void Update() override;

    Type m_type = Type::Once;
    engine::Ref<engine::Transform> m_moveTransform;  // need not be this component's object
    float m_rotationSpeed = 1.0f;                    // share of the remaining turn per second
    std::vector<Waypoint> m_waypoints;               // at least two

private:
    bool HasUsablePath() const;
    void NextWaypoint();
    engine::Sequence Sequence();
    engine::Sequence MoveBetweenWaypoints(Waypoint next);
    void Rotate();
    engine::Vector3 PositionOf(const Waypoint& waypoint) const;

    int m_waypointIndex = 0;
    Waypoint m_prevWaypoint;
    Waypoint m_nextWaypoint;
    bool m_indexAscending = true;
};
