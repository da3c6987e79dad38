#include "engine/physics/SpringJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SpringJoint::~SpringJoint() {
    OnDisable();
}

void SpringJoint::Start() {
    Refresh();
}

void SpringJoint::OnDisable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) {
        current->impl().joints.Remove(*current->impl().world, *this);
    }
}

void SpringJoint::Refresh() {
    PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this);
    if (world == nullptr) {
        return;
    }
    world->joints.Remove(*world->world, *this);
    PhysicsBody* body = nullptr;
    PhysicsBody* connected = nullptr;
    if (world->JointBodies(*this, connectedBody.Get(), body, connected)) {
        world->joints.AddSpring(*world->world, *this, *body, connected);
    }
}

}  // namespace engine
