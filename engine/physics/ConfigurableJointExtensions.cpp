#include "engine/physics/ConfigurableJointExtensions.h"

#include "engine/physics/ConfigurableJoint.h"

namespace engine {

namespace {

// The joint frame as a rotation: x along the primary axis, y along the
// secondary one (made perpendicular), z their cross product.
Quaternion JointSpace(const ConfigurableJoint& joint) {
    const Vector3 forward = Vector3::Cross(joint.axis, joint.secondaryAxis).Normalized();
    const Vector3 up = Vector3::Cross(forward, joint.axis).Normalized();
    return Quaternion::LookRotation(forward, up);
}

}  // namespace

void ConfigurableJointExtensions::SetTargetRotationLocal(ConfigurableJoint& joint, const Quaternion& target,
                                                         const Quaternion& startRotation) {
    const Quaternion space = JointSpace(joint);
    joint.targetRotation = Quaternion::Inverse(space) * Quaternion::Inverse(target) * startRotation * space;
}

void ConfigurableJointExtensions::SetTargetRotation(ConfigurableJoint& joint, const Quaternion& target,
                                                    const Quaternion& startRotation) {
    const Quaternion space = JointSpace(joint);
    joint.targetRotation = Quaternion::Inverse(space) * startRotation * Quaternion::Inverse(target) * space;
}

}  // namespace engine
