/*
 * Builds a level's worth of Bullet objects from the shapes in levelscene and advances them one
 * fixed step at a time. Each step feeds the next: the poses read back at its end give the
 * following step its ray origins and the heights for buoyancy. That is why the constructor ends by
 * reading the poses once. The world holds only raw pointers, while this class owns the meshes,
 * shapes, bodies and cloth, so everything must leave the world before it is freed.
 */
#include "bench/physics/BareLevelScene.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>

#include "bench/physics/LevelScene.h"

using engine::Vector3;

namespace {

// Shared by the inertia, the bodies and the buoyancy formula, which must all agree on the mass.
constexpr float kMass = 1.0f;

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// Once set, this callback replaces Bullet's own group and mask test, so the filter groups passed
// when objects are added do not decide pairs here. A floater against a fixed object passes, while
// two fixed objects, or the cloth with anything, are refused.
bool BareLevelScene::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                     btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const bool cloth = a->getInternalType() == btCollisionObject::CO_SOFT_BODY ||
                       b->getInternalType() == btCollisionObject::CO_SOFT_BODY;
    return !cloth && !(a->isStaticObject() && b->isStaticObject());
}

BareLevelScene::BareLevelScene()
    : m_world(std::make_unique<btSoftRigidDynamicsWorld>(&m_dispatcher, &m_broadphase, &m_solver,
                                                         &m_configuration)) {
    // Set before any object is added, so that no pair is formed without the filter.
    m_world->getPairCache()->setOverlapFilterCallback(&m_filter);
    // By default Bullet recomputes the bounds of every object in each step, sleeping ones
    // included.
    m_world->setForceUpdateAllAabbs(false);
    m_world->setGravity({0.0f, -9.81f, 0.0f});
    // Soft bodies take their gravity from the world info, not from setGravity. Without this line
    // the cloth would fall under Bullet's default value instead.
    m_world->getWorldInfo().m_gravity = {0.0f, -9.81f, 0.0f};
    AddRiverBed();
    AddStaticBoxes();
    AddFloaters();
    AddCloth();
    ReadPoses();
}

// The members that own the objects are destroyed before m_world, whose destructor walks over
// whatever it still holds. Taking everything out first keeps it from reaching freed objects.
BareLevelScene::~BareLevelScene() {
    m_world->removeSoftBody(m_cloth.get());
    for (auto& body : m_floaters) {
        m_world->removeRigidBody(body.get());
    }
    for (auto& object : m_fixed) {
        m_world->removeCollisionObject(object.get());
    }
}

void BareLevelScene::AddRiverBed() {
    for (const levelscene::Mesh& grid : levelscene::RiverBed()) {
        auto mesh = std::make_unique<btTriangleMesh>();
        // Three indices make a triangle, and one or two left over at the end are ignored: with 7
        // indices, triangles start at 0 and 3 only.
        for (size_t i = 0; i + 2 < grid.indices.size(); i += 3) {
            mesh->addTriangle(ToBullet(grid.vertices[grid.indices[i]]),
                              ToBullet(grid.vertices[grid.indices[i + 1]]),
                              ToBullet(grid.vertices[grid.indices[i + 2]]));
        }
        // The shape refers to the mesh's triangles without copying them, so the mesh is kept in
        // m_meshes for as long as the shape lives.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        // A plain btCollisionObject starts out flagged as static, which is what Filter tests for.
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        // BedRay knows the bed by this index, so kRiverLayer must differ from the 0 given to the
        // boxes and from Bullet's default of -1, which the floaters keep.
        object->setUserIndex(levelscene::kRiverLayer);
        m_world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        m_meshes.push_back(std::move(mesh));
        m_shapes.push_back(std::move(shape));
        m_fixed.push_back(std::move(object));
    }
}

void BareLevelScene::AddStaticBoxes() {
    const auto add = [this](const levelscene::Box& box, bool trigger) {
        // Bullet wants half extents: a box 3 wide is passed as 1.5.
        auto shape = std::make_unique<btBoxShape>(ToBullet(box.size * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        // Placed before it is added, because adding computes the bounds from the current
        // transform.
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.centre)));
        object->setUserIndex(0);
        if (trigger) {
            // The solver no longer pushes on contact, but manifolds are still made, so
            // ScanManifolds counts touched triggers too.
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        m_world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        m_shapes.push_back(std::move(shape));
        m_fixed.push_back(std::move(object));
    };
    for (const levelscene::Box& box : levelscene::Banks()) {
        add(box, false);
    }
    for (const levelscene::Box& box : levelscene::Triggers()) {
        add(box, true);
    }
}

void BareLevelScene::AddFloaters() {
    for (const levelscene::Box& box : levelscene::Floaters()) {
        auto shape = std::make_unique<btBoxShape>(ToBullet(box.size * 0.5f));
        btVector3 inertia;
        // Without an inertia Bullet treats the body as impossible to turn, and the boxes would
        // never tilt.
        shape->calculateLocalInertia(kMass, inertia);
        // With no motion state, the start pose is set on the body directly and ReadPoses takes it
        // from there.
        const btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.centre)));
        body->setSleepingThresholds(0.1f, 0.1f);
        m_world->addRigidBody(body.get());
        m_shapes.push_back(std::move(shape));
        m_floaters.push_back(std::move(body));
    }
}

void BareLevelScene::AddCloth() {
    const btVector3 pole = ToBullet(levelscene::kClothPole);
    const btVector3 across(levelscene::kClothWidth, 0.0f, 0.0f);
    const btVector3 up(0.0f, levelscene::kClothHeight, 0.0f);
    m_cloth.reset(btSoftBodyHelpers::CreatePatch(m_world->getWorldInfo(), pole, pole + across, pole + up,
                                                 pole + across + up, levelscene::kClothColumns,
                                                 levelscene::kClothRows, 0, true));
    // Nodes are numbered row by row, so row * kClothColumns is the first node of each row, on the
    // pole's edge. A mass of 0 pins it there.
    for (int row = 0; row < levelscene::kClothRows; ++row) {
        m_cloth->setMass(row * levelscene::kClothColumns, 0);
    }
    // Scales the masses already set, so pinned nodes stay pinned and the free ones share the whole
    // mass. Pinning afterwards would leave the cloth too light.
    m_cloth->setTotalMass(levelscene::kClothMass);
    m_cloth->m_cfg.kDP = 0.01f;
    m_cloth->m_cfg.collisions = 0;
    m_world->addSoftBody(m_cloth.get());
}

// Forces and wind come first because stepSimulation uses them up. Its 0 for the substeps makes
// Bullet advance once by exactly kStep, with no time carried over. The counter rises last, so
// KayakPush sees 0 in the first step.
void BareLevelScene::Step() {
    CastRaysAndFloat();
    m_cloth->addVelocity(ToBullet(levelscene::kWind * levelscene::kStep));
    m_world->stepSimulation(levelscene::kStep, 0);
    ScanManifolds();
    ReadPoses();
    ++m_step;
}

// Only the river bed answers the rays, as the engine's layer mask has it.
void BareLevelScene::CastRaysAndFloat() {
    struct BedRay final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object->getUserIndex() == levelscene::kRiverLayer;
        }
    };
    levelscene::RayOrigins(m_positions, m_rayOrigins);
    for (size_t i = 0; i < m_rayOrigins.size(); ++i) {
        const btVector3 from = ToBullet(m_rayOrigins[i]);
        const btVector3 to = from - btVector3(0.0f, levelscene::kRayLength, 0.0f);
        BedRay ray(from, to);
        m_world->rayTest(from, to, ray);
        const size_t floater = i / 2;
        // Each floater has two rays in a row and only the first one lifts it: ray 6 drives floater
        // 3, while ray 7 is cast for its cost alone, as are any rays past the last floater.
        if (i % 2 == 0 && floater < m_floaters.size()) {
            btRigidBody& body = *m_floaters[floater];
            // The hit point is set only by a hit, so its height means nothing unless hasHit is
            // true.
            const Vector3 force =
                levelscene::Buoyancy(m_positions[floater], ray.hasHit(), ray.m_hitPointWorld.y(), kMass);
            // A force does not wake a sleeping body, so each floater is woken before it gets one.
            body.activate(true);
            body.applyCentralForce(ToBullet(force));
        }
    }
    // The first floater plays the kayak, so there must be at least one. Its push adds to the
    // buoyancy applied above.
    btRigidBody& kayak = *m_floaters.front();
    const btVector3& velocity = kayak.getLinearVelocity();
    kayak.applyCentralForce(ToBullet(
        levelscene::KayakPush(m_step, m_positions.front(), {velocity.x(), velocity.y(), velocity.z()})));
}

// A manifold can exist while two objects are merely close, so only a contact at distance 0 or less
// counts as touching. The break counts each manifold once: distances of 0.02, -0.01 and -0.03 add
// 1, not 2.
void BareLevelScene::ScanManifolds() {
    m_touching = 0;
    for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(i);
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            if (manifold.getContactPoint(c).getDistance() <= 0.0f) {
                ++m_touching;
                break;
            }
        }
    }
}

void BareLevelScene::ReadPoses() {
    m_positions.resize(m_floaters.size());
    m_rotations.resize(m_floaters.size());
    for (size_t i = 0; i < m_floaters.size(); ++i) {
        const btTransform& pose = m_floaters[i]->getWorldTransform();
        m_positions[i] = {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()};
        m_rotations[i] = pose.getRotation();
    }
}
