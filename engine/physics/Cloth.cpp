/*
 * Enters the cloth into the physics world's simulation on Start and takes it out on OnDisable.
 */
#include "engine/physics/Cloth.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

Cloth::~Cloth() {
    // The simulation holds a plain pointer to this cloth, so its entry must go first.
    OnDisable();
}

void Cloth::Start() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this)) {
        world->cloths.Add(*world->world, *this);
    }
}

void Cloth::OnDisable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) {
        current->impl().cloths.Remove(*current->impl().world, *this);
    }
}

}  // namespace engine
