#pragma once

#include "engine/math/Quaternion.h"

namespace engine {

class ConfigurableJoint;

// Sets a joint's target so that its body turns to `target` (a local rotation,
// as the body's transform would hold it), given the local rotation the body
// had when the joint was set up.
class ConfigurableJointExtensions {
public:
    static void SetTargetRotationLocal(ConfigurableJoint& joint, const Quaternion& target,
                                       const Quaternion& startRotation);
    // The same with world rotations.
    static void SetTargetRotation(ConfigurableJoint& joint, const Quaternion& target,
                                  const Quaternion& startRotation);
};

}  // namespace engine
