/*
 * Hands the spring to the world's joint bookkeeping, with a null connected body meaning the world.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void SpringJoint::Connect(PhysicsWorld::Impl& world, PhysicsBody& body, PhysicsBody* connected) {
    world.joints.AddSpring(*world.world, *this, body, connected);
}

}  // namespace engine
