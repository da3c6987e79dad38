#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

// Pulls this object's body towards an anchor point on the connected body
// (or a fixed world point when there is none) like a damped spring.
class SpringJoint final : public Behaviour {
public:
    ~SpringJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor = Vector3::zero;            // local to this body
    Vector3 connectedAnchor = Vector3::zero;   // local to the connected body, or world without one
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor from the bodies' poses at creation
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;  // rest length range: no force while the distance is within it

    void Start() override;
    void OnDisable() override;
    // Settings changed after Start: rebuild the constraint.
    void Refresh();
};

}  // namespace engine
