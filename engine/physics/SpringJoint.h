#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace engine {

// Pulls this object's body towards an anchor point on the connected body
// (or a fixed world point when there is none) like a damped spring of zero
// rest length.
class SpringJoint final : public Joint {
public:
    Vector3 anchor = Vector3::zero;            // local to this body
    Vector3 connectedAnchor = Vector3::zero;   // local to the connected body, or world without one
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor from the bodies' poses at creation
    float spring = 10.0f;
    float damper = 0.2f;

private:
    void Connect(PhysicsWorld::Impl& world, PhysicsBody& body, PhysicsBody* connected) override;
};

}  // namespace engine
