#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The map's camera: it rides an empty move node that travels along world Z
// only. The node glides towards a target with damping; while a finger is
// down the target follows it one to one from where the press began, and a
// target beyond either end of the map is pulled back in like a rubber band.
// The map manager must have collected its level nodes before the camera is
// created: the move node starts at level 1's node.
class Map_Camera : public engine::SingletonBehaviour<Map_Camera> {
public:
    // Jumps: the move node goes to pos.z at once (keeping its own X and Y)
    // and the target with it.
    void SetPosition(const engine::Vector3& pos);
    // Sets only the target's Z; the camera glides there.
    void SetTargetPosition(const engine::Vector3& pos);
    // The target's Z lies outside the bounds.
    bool IsOutOfBounds() const;

    const engine::Vector3& TargetPosition() const { return m_newPos; }
    // The object carrying the camera; nullptr before the camera wakes.
    engine::Transform* MoveNode() const { return m_moveNode.Get(); }
    bool IsDragging() const { return m_down; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float m_moveSpeed = 0.05f;  // world units of Z per screen pixel of drag
    float m_damping = 4.0f;     // per second, of the glide towards the target
    // Lower and upper bound for the target's Z (its name says Y; it bounds Z).
    engine::Vector2 m_movementYLimitMinMax{0.0f, 0.0f};
    float m_rubberbandStrength = 6.0f;  // per second, of the pull back inside

protected:
    void AwakeSingleton() override;

private:
    void OnPointerDown();
    void OnPointerDrag(engine::Vector2 delta);
    void OnPointerUp();
    void PullTargetInside(float deltaTime);

    engine::Vector3 m_downPos;
    engine::Vector3 m_newPos;
    engine::Ref<engine::Transform> m_moveNode;
    bool m_down = false;

    engine::EventToken m_downToken = 0;
    engine::EventToken m_dragToken = 0;
    engine::EventToken m_upToken = 0;
};
