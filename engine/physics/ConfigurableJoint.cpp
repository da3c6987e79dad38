#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
    OnDisable();
}

void ConfigurableJoint::Start() {
    Refresh();
}

void ConfigurableJoint::OnDisable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) {
        current->impl().joints.Remove(*current->impl().world, *this);
    }
}

void ConfigurableJoint::Refresh() {
    PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this);
    if (world == nullptr) {
        return;
    }
    world->joints.Remove(*world->world, *this);
    PhysicsBody* body = nullptr;
    PhysicsBody* connected = nullptr;
    if (world->JointBodies(*this, connectedBody.Get(), body, connected)) {
        world->joints.AddConfigurable(*world->world, *this, *body, connected);
    }
}

}  // namespace engine
