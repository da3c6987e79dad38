/*
 * Scales down angular velocities above each body's ceiling, then lets Bullet integrate the poses.
 */
#include "engine/physics/SimulationWorld.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SimulationWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        const auto* owner = static_cast<const ObjectOwner*>(body.getUserPointer());
        const btScalar ceiling = owner->body->rigidbody.maxAngularVelocity();
        const btVector3 angular = body.getAngularVelocity();
        // A speed of 10 under a ceiling of 7 is scaled by 0.7. The strict comparison keeps zero
        // speed away from the division.
        if (angular.length2() > ceiling * ceiling) {
            body.setAngularVelocity(angular * (ceiling / angular.length()));
        }
    }
    btSoftRigidDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace engine
