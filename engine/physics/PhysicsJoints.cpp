/*
 * Builds the Bullet constraints for the two joint components and owns them until the joint, one of
 * its bodies or the whole world goes. The two builders express the joint as one frame per body,
 * relative to that body's centre of mass, set limits and springs, and hand the result to Add.
 * Update then carries changed target rotations into the constraints. Bullet keeps raw pointers to
 * the constraints, so an entry has to leave the world before it is destroyed, while both bodies
 * still exist.
 */
#include "engine/physics/PhysicsJoints.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

namespace {

// The constraint numbers its axes 0 to 2 for translation and 3 to 5 for rotation.
constexpr int kAngularX = 3;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Lower above upper leaves an axis free; equal limits lock it.
struct Range {
    btScalar lower;
    btScalar upper;
};

// Limits are symmetric about the starting pose: Limited with 0.5 gives -0.5 to 0.5. Free leaves
// the switch for the inverted range at the end.
Range RangeOf(ConfigurableJoint::Motion motion, btScalar limit) {
    switch (motion) {
        case ConfigurableJoint::Motion::Locked:
            return {0, 0};
        case ConfigurableJoint::Motion::Limited:
            return {-limit, limit};
        case ConfigurableJoint::Motion::Free:
            break;
    }
    return {1, -1};
}

// Without a body the identity is returned, which matches the pose of Bullet's fixed body; frames
// on that side are then plain world coordinates.
btTransform CenterOfMassOf(const PhysicsBody* body) {
    return body != nullptr ? body->body->getWorldTransform() : btTransform::getIdentity();
}

btRigidBody& SimulatedOrFixed(PhysicsBody* body) {
    return body != nullptr ? *body->body : btTypedConstraint::getFixedBody();
}

// The joint frame in the body's object: x along `axis`, y along the
// secondary axis made perpendicular to it.
btTransform JointFrame(const ConfigurableJoint& joint) {
    btVector3 x = ToBullet(joint.axis);
    x = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
    btVector3 y = ToBullet(joint.secondaryAxis);
    // Removing the part along x makes y perpendicular: axis (1, 0, 0) with secondary (1, 1, 0)
    // leaves (0, 1, 0). A secondary axis that is zero or parallel to x leaves nothing, and
    // btPlaneSpace1 picks a perpendicular pair instead.
    y -= x * x.dot(y);
    btVector3 z;
    if (y.fuzzyZero()) {
        btPlaneSpace1(x, y, z);
    } else {
        y.normalize();
        z = x.cross(y);
    }
    // The constructor takes its values row by row, so the vectors are interleaved to become the
    // columns.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBullet(joint.anchor));
}

void EnableDrive(btGeneric6DofSpring2Constraint& constraint, int index,
                 const ConfigurableJoint::Drive& drive) {
    // Either value alone is enough to turn the drive on: spring 0 with damper 5 still damps the
    // axis.
    if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) {
        return;
    }
    constraint.enableSpring(index, true);
    // Without `false` the stiffness and damping are silently capped far below the asked values.
    constraint.setStiffness(index, drive.positionSpring, false);
    constraint.setDamping(index, drive.positionDamper, false);
}

}  // namespace

PhysicsJoints::~PhysicsJoints() = default;

void PhysicsJoints::AddSpring(btDynamicsWorld& world, SpringJoint& joint, PhysicsBody& body,
                              PhysicsBody* connected) {
    const btTransform centerA = CenterOfMassOf(&body);
    const btTransform centerB = CenterOfMassOf(connected);
    const btVector3 anchor = body.ObjectPose() * ToBullet(joint.anchor);
    const btTransform objectB = connected != nullptr ? connected->ObjectPose() : btTransform::getIdentity();
    // Writes the result back to the component, so that both anchors coincide now and the spring
    // starts at rest. With the anchor at world (0, 2, 0) and an unrotated connected object at (0,
    // 5, 0), it becomes (0, -3, 0).
    if (joint.autoConfigureConnectedAnchor) {
        joint.connectedAnchor = ToEngine(objectB.inverse() * anchor);
    }
    const btVector3 connectedAnchor = objectB * ToBullet(joint.connectedAnchor);
    const btTransform frameA(btQuaternion::getIdentity(), centerA.inverse() * anchor);
    // Turns B's frame to A's present orientation: B's rotation times this product is A's rotation,
    // so the two frames start out aligned.
    const btTransform frameB(centerB.getRotation().inverse() * centerA.getRotation(),
                             centerB.inverse() * connectedAnchor);
    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *body.body, SimulatedOrFixed(connected), frameA, frameB);
    // Lower above upper frees the three linear axes, leaving the springs below to pull the anchors
    // together, towards offset 0.
    constraint->setLinearLowerLimit(btVector3(1, 1, 1));
    constraint->setLinearUpperLimit(btVector3(-1, -1, -1));
    for (int i = 0; i < 3; ++i) {
        constraint->enableSpring(i, true);
        constraint->setStiffness(i, joint.spring, false);
        constraint->setDamping(i, joint.damper, false);
        constraint->setEquilibriumPoint(i, 0);
    }
    Entry entry;
    entry.joint = &joint;
    entry.constraint = std::move(constraint);
    Add(world, std::move(entry));
}

void PhysicsJoints::AddConfigurable(btDynamicsWorld& world, ConfigurableJoint& joint, PhysicsBody& body,
                                    PhysicsBody* connected) {
    // Both frames come from this one world frame, so the joint starts at zero offset and its
    // limits are measured from the pose the bodies have now.
    const btTransform jointWorld = body.ObjectPose() * JointFrame(joint);
    const btTransform frameA = CenterOfMassOf(&body).inverse() * jointWorld;
    const btTransform frameB = CenterOfMassOf(connected).inverse() * jointWorld;
    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *body.body, SimulatedOrFixed(connected), frameA, frameB);
    const Range x = RangeOf(joint.xMotion, joint.linearLimit);
    const Range y = RangeOf(joint.yMotion, joint.linearLimit);
    const Range z = RangeOf(joint.zMotion, joint.linearLimit);
    constraint->setLinearLowerLimit(btVector3(x.lower, y.lower, z.lower));
    constraint->setLinearUpperLimit(btVector3(x.upper, y.upper, z.upper));
    const btScalar angle = joint.angularLimit * kDegreesToRadians;
    const Range ax = RangeOf(joint.angularXMotion, angle);
    const Range ay = RangeOf(joint.angularYMotion, angle);
    const Range az = RangeOf(joint.angularZMotion, angle);
    constraint->setAngularLowerLimit(btVector3(ax.lower, ay.lower, az.lower));
    constraint->setAngularUpperLimit(btVector3(ax.upper, ay.upper, az.upper));
    EnableDrive(*constraint, kAngularX, joint.angularXDrive);
    EnableDrive(*constraint, kAngularX + 1, joint.angularYZDrive);
    EnableDrive(*constraint, kAngularX + 2, joint.angularYZDrive);
    Entry entry;
    entry.joint = &joint;
    entry.configurable = &joint;
    entry.constraint = std::move(constraint);
    Add(world, std::move(entry));
    // Applies the initial target rotation at once; entries whose target has not changed are passed
    // over.
    Update();
}

void PhysicsJoints::Add(btDynamicsWorld& world, Entry entry) {
    world.addConstraint(entry.constraint.get(), true);  // joined bodies do not collide
    entry.constraint->getRigidBodyA().activate(true);
    m_entries.push_back(std::move(entry));
}

void PhysicsJoints::Update() {
    for (Entry& entry : m_entries) {
        // Spring joints have no target. Skipping unchanged ones also lets a resting body sleep,
        // since applying a target wakes it.
        if (entry.configurable == nullptr || entry.configurable->targetRotation == entry.appliedTarget) {
            continue;
        }
        entry.appliedTarget = entry.configurable->targetRotation;
        btVector3 euler;
        btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(entry.appliedTarget)), euler);
        for (int i = 0; i < 3; ++i) {
            entry.constraint->setEquilibriumPoint(kAngularX + i, euler[i]);
        }
        entry.constraint->getRigidBodyA().activate(true);
    }
}

void PhysicsJoints::Remove(btDynamicsWorld& world, const Component& joint) {
    // The world drops its pointer inside the predicate, before erase_if destroys the entry that
    // owns the constraint.
    std::erase_if(m_entries, [&](const Entry& entry) {
        if (entry.joint != &joint) {
            return false;
        }
        world.removeConstraint(entry.constraint.get());
        return true;
    });
}

void PhysicsJoints::RemoveFor(btDynamicsWorld& world, const btRigidBody& body) {
    std::erase_if(m_entries, [&](const Entry& entry) {
        // Either side counts, so a joint that another object holds to this body is removed as
        // well.
        if (&entry.constraint->getRigidBodyA() != &body && &entry.constraint->getRigidBodyB() != &body) {
            return false;
        }
        world.removeConstraint(entry.constraint.get());
        return true;
    });
}

void PhysicsJoints::Clear(btDynamicsWorld& world) {
    for (Entry& entry : m_entries) {
        world.removeConstraint(entry.constraint.get());
    }
    m_entries.clear();
}

}  // namespace engine
