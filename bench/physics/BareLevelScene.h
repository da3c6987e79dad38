#pragma once

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

// The level-sized scene written straight against Bullet, as a program
// without the engine would: the yardstick the engine's step is measured by.
// Its world is set up as the engine sets up its own (a soft-rigid world,
// bounds refreshed only for what moves, pairs of two fixed objects and the
// cloth's pairs filtered out), and each step does the engine's work by hand:
// the rays and buoyancy forces, the wind on the cloth, the step, a scan of
// the contact manifolds and the poses read back.
class BareLevelScene {
public:
    BareLevelScene();
    ~BareLevelScene();
    BareLevelScene(const BareLevelScene&) = delete;
    BareLevelScene& operator=(const BareLevelScene&) = delete;

    void Step();

    int collisionObjects() const { return m_world->getNumCollisionObjects(); }
    int touchingPairs() const { return m_touching; }
    const std::vector<engine::Vector3>& floaterPositions() const { return m_positions; }

private:
    struct Filter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    void AddRiverBed();
    void AddStaticBoxes();
    void AddFloaters();
    void AddCloth();
    void CastRaysAndFloat();
    void ScanManifolds();
    void ReadPoses();

    btSoftBodyRigidBodyCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> m_world;
    Filter m_filter;

    std::vector<std::unique_ptr<btTriangleMesh>> m_meshes;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_fixed;
    std::vector<std::unique_ptr<btRigidBody>> m_floaters;
    std::unique_ptr<btSoftBody> m_cloth;

    std::vector<engine::Vector3> m_positions;
    std::vector<btQuaternion> m_rotations;
    std::vector<engine::Vector3> m_rayOrigins;
    int m_touching = 0;
    int m_step = 0;
};
