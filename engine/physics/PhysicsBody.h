#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderProxy.h"

namespace engine {

class Rigidbody;

// The simulation's side of one Rigidbody: its body and the compound of its
// solid colliders. The simulated transform is the centre of mass; `principal`
// turns the object's pose into it.
class PhysicsBody {
public:
    explicit PhysicsBody(Rigidbody& owner) : rigidbody(owner) { tag.body = this; }

    Rigidbody& rigidbody;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertiaPerKilogram{0.1f, 0.1f, 0.1f};
    std::vector<ColliderProxy*> colliders;  // solid and trigger, by id
    std::vector<ColliderProxy*> children;   // compound child index -> collider
    bool inWorld = false;

    Vector3 syncedPosition;  // the object pose last written or taken over
    Quaternion syncedRotation;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;

    // Velocities at the start of the step, before contacts were resolved.
    btVector3 tickVelocity{0, 0, 0};
    btVector3 tickAngularVelocity{0, 0, 0};
    btVector3 tickCenterOfMass{0, 0, 0};

    btTransform ObjectPose() const { return body->getWorldTransform() * principal.inverse(); }
    btVector3 TickVelocityAt(const btVector3& point) const {
        return tickVelocity + tickAngularVelocity.cross(point - tickCenterOfMass);
    }

    ObjectOwner tag;
};

}  // namespace engine
