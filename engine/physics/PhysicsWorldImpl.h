#pragma once

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ClothSimulation.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimulationWorld.h"
#include "engine/physics/TransformSync.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;

// The simulation behind PhysicsWorld, and the bookkeeping that ties it to
// components. Structure changes (bodies and colliders joining, leaving or
// changing shape) are applied at once, so casts see them before the next step.
struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The running world's simulation, or nullptr after logging that
    // `component` stays out of the simulation.
    static Impl* For(const Component& component);

    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    static PhysicsBody* BodyOf(const Rigidbody* rigidbody);
    // The simulation's damping factor for a drag of the game's kind.
    static btScalar DampingFor(float drag);
    // Every setting of the body taken over again, out of and back into the world.
    void ApplySettings(PhysicsBody& body);
    void ApplyMass(PhysicsBody& body);
    void ApplyGravity(PhysicsBody& body);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool notify);
    void RebuildCollider(Collider& collider);

    // The simulated bodies of a joint's object and of its connected body
    // (nullptr: the world). False, after logging, when the joint cannot work.
    bool JointBodies(const Component& joint, const Rigidbody* connectedRigidbody, PhysicsBody*& body,
                     PhysicsBody*& connected) const;

    void Step(float step);
    void SetGravity(const Vector3& gravity);

    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SimulationWorld> world;
    LayerFilter layers;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<Rigidbody*> bodies;                         // in joining order
    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // by id
    uint32_t nextColliderId = 1;
    ContactEvents events{colliders};
    PhysicsJoints joints;
    ClothSimulation cloths;
    TransformSync transforms{*this};

private:
    static void PreTick(btDynamicsWorld* world, btScalar step);

    void AdoptColliders(PhysicsBody& body);
    void Rebuild(PhysicsBody& body);
    void BuildCompound(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void PlaceStatic(ColliderProxy& proxy);
    void AddOwnObject(ColliderProxy& proxy, int flags, const btTransform& pose);
    void RemoveOwnObject(ColliderProxy& proxy);
    // Once the last object has left (a scene change), the broadphase starts
    // afresh, so a scene's pairs come in the same order however long the
    // scenes before it ran.
    void ResetBroadphaseWhenEmpty();
    void ReleaseFromBody(ColliderProxy& proxy);

    void SnapshotVelocities();
};

}  // namespace engine
