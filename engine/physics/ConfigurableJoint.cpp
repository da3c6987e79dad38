/*
 * Joint::Refresh calls Connect to hand this joint and its bodies to the world's joints.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void ConfigurableJoint::Connect(PhysicsWorld::Impl& world, PhysicsBody& body, PhysicsBody* connected) {
    world.joints.AddConfigurable(*world.world, *this, body, connected);
}

}  // namespace engine
