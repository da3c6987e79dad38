#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;
class PhysicsBody;
struct ColliderProxy;

// What every simulation object's user pointer points at: the body it belongs
// to and, for objects that stand for a single collider (static colliders and
// triggers), that collider. A body's compound resolves its collider through
// the child index instead.
struct ObjectOwner {
    PhysicsBody* body = nullptr;
    ColliderProxy* collider = nullptr;
};

// The simulation's side of one enabled collider. The id is handed out in
// enabling order, so event pairs sort the same way in every run.
struct ColliderProxy {
    ColliderProxy(Collider& owner, const Transform& where, uint32_t colliderId)
        : collider(owner), transform(where), id(colliderId) {
        tag.collider = this;
    }

    Collider& collider;
    const Transform& transform;  // the collider's, kept at hand for the step's look at every collider
    const uint32_t id;
    int layer = 0;
    bool trigger = false;
    PhysicsBody* body = nullptr;  // the body whose compound or trigger set holds it

    std::unique_ptr<btTriangleMesh> mesh;       // outlives the shape built on it
    std::unique_ptr<btCollisionShape> shape;    // null while refused
    float volume = 0.0f;                        // share of its body's mass
    btTransform localOffset;                    // shape frame in its own object's frame
    btTransform offsetInBody;                   // shape frame in its body's object frame
    std::unique_ptr<btCollisionObject> object;  // own object: static collider or trigger
    bool inWorld = false;

    Vector3 syncedPosition;  // the object pose last written into the simulation
    Quaternion syncedRotation;
    uint32_t syncedVersion = 0;  // the transform's world version when last compared

    ObjectOwner tag;
};

}  // namespace engine
