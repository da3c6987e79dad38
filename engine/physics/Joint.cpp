/*
 * Ties a joint's constraint to the component's life: Start and Refresh build it, OnDisable and the
 * destructor remove it.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    OnDisable();
}

void Joint::Start() {
    Refresh();
}

void Joint::OnDisable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) {
        current->impl().joints.Remove(*current->impl().world, *this);
    }
}

void Joint::Refresh() {
    PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this);
    if (world == nullptr) {
        return;
    }
    // Removing first keeps a repeated Refresh from stacking constraints; if JointBodies fails, the
    // joint stays unconnected.
    world->joints.Remove(*world->world, *this);
    PhysicsBody* body = nullptr;
    PhysicsBody* connected = nullptr;
    if (world->JointBodies(*this, connectedBody.Get(), body, connected)) {
        Connect(*world, *body, connected);
    }
}

}  // namespace engine
