#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {

class Component;
class ConfigurableJoint;
class PhysicsBody;
class SpringJoint;

// The constraints behind SpringJoint and ConfigurableJoint, each a six-axis
// spring constraint between the joint's body and its connected body (or the
// fixed world).
class PhysicsJoints {
public:
    PhysicsJoints() = default;
    PhysicsJoints(const PhysicsJoints&) = delete;
    PhysicsJoints& operator=(const PhysicsJoints&) = delete;
    ~PhysicsJoints();

    void AddSpring(btDynamicsWorld& world, SpringJoint& joint, PhysicsBody& body, PhysicsBody* connected);
    void AddConfigurable(btDynamicsWorld& world, ConfigurableJoint& joint, PhysicsBody& body,
                         PhysicsBody* connected);
    void Remove(btDynamicsWorld& world, const Component& joint);
    // Before a body leaves the world: its joints go with it.
    void RemoveFor(btDynamicsWorld& world, const btRigidBody& body);
    void Clear(btDynamicsWorld& world);

    // Takes over changed drive targets, before each step.
    void Update();

private:
    struct Entry {
        const Component* joint = nullptr;
        ConfigurableJoint* configurable = nullptr;
        std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
        Quaternion appliedTarget{0.0f, 0.0f, 0.0f, 0.0f};  // none yet
    };

    void Add(btDynamicsWorld& world, Entry entry);

    std::vector<Entry> m_entries;
};

}  // namespace engine
