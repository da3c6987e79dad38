#pragma once

#include <cstdint>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsBody;
struct ColliderProxy;
struct Quaternion;
struct Vector3;

// Keeps the simulation and the objects' transforms in step around each
// physics step. Before the step, what the game moved (a transform written,
// MovePosition or MoveRotation, a layer changed) goes into the simulation;
// after it, the poses the simulation gave the bodies come back into their
// transforms. Objects that did not move are left alone both ways, so the
// simulation's own state is not disturbed by rounding.
class TransformSync {
public:
    explicit TransformSync(PhysicsWorld::Impl& world) : m_world(world) {}

    // Before a step: the poses of moved bodies and colliders into the simulation.
    void PushMoved();
    // After a step: the simulated poses of awake bodies into their transforms,
    // and kinematic moves carried out.
    void PullSimulated();

private:
    void PushBody(PhysicsBody& body);
    void PushCollider(ColliderProxy& proxy, bool layersChanged);
    bool TakeOverLayer(ColliderProxy& proxy);
    void Teleport(PhysicsBody& body, const Vector3& position, const Quaternion& rotation);

    PhysicsWorld::Impl& m_world;
    uint32_t m_layerChanges = 0;  // GameObject::layerChanges() at the last push
};

}  // namespace engine
