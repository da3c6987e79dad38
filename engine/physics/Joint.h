#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsBody;
class Rigidbody;

// Base of the joints: ties this object's body to the connected body (or to
// the fixed world when there is none) from Start until it is disabled or
// destroyed.
class Joint : public Behaviour {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;

    void Start() override;
    void OnDisable() override;
    // Settings changed after Start: rebuild the constraint.
    void Refresh();

protected:
    Joint() = default;

private:
    // Adds this kind of joint's constraint between the two bodies.
    virtual void Connect(PhysicsWorld::Impl& world, PhysicsBody& body, PhysicsBody* connected) = 0;
};

}  // namespace engine
