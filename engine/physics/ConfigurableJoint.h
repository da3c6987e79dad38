#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace engine {

// A six-axis joint between this object's body and the connected body (or
// the world). The joint frame's x axis is `axis`, its y axis
// `secondaryAxis`, both local to this body. Each axis is locked, limited or
// free; angular drives pull the body's rotation towards targetRotation,
// which is expressed in the joint frame relative to the rotation at Start.
class ConfigurableJoint final : public Joint {
public:
    enum class Motion { Locked, Limited, Free };

    struct Drive {
        float positionSpring = 0.0f;
        float positionDamper = 0.0f;
        float maximumForce = 3.4e38f;
    };

    Vector3 anchor = Vector3::zero;
    Vector3 axis = Vector3::right;
    Vector3 secondaryAxis = Vector3::up;
    Motion xMotion = Motion::Free, yMotion = Motion::Free, zMotion = Motion::Free;
    Motion angularXMotion = Motion::Free, angularYMotion = Motion::Free, angularZMotion = Motion::Free;
    float linearLimit = 0.0f;     // metres, for Limited linear axes
    float angularLimit = 180.0f;  // degrees either way, for Limited angular axes
    Drive angularXDrive;
    Drive angularYZDrive;
    Quaternion targetRotation = Quaternion::identity;

    // The change of targetRotation is taken over every step; no Refresh needed.

private:
    void Connect(PhysicsWorld::Impl& world, PhysicsBody& body, PhysicsBody* connected) override;
};

}  // namespace engine
