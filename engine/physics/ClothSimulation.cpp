/*
 * Builds a soft body for each cloth, pushes it with the cloth's own acceleration and copies its
 * node positions back for drawing. Each entry owns its body but only points to its Cloth, so a
 * cloth must be removed before it dies. Accelerate belongs before a simulation step and ReadBack
 * after it.
 */
#include "engine/physics/ClothSimulation.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Cloth.h"

namespace engine {

namespace {

constexpr btScalar kDampingCoefficient = 0.01f;

bool IsBuildable(const Cloth& cloth) {
    // Two nodes each way are the least that span a patch; the finite checks are needed because
    // infinity passes the comparisons with zero.
    return cloth.columns >= 2 && cloth.rows >= 2 && cloth.width > 0.0f && cloth.height > 0.0f &&
           cloth.mass > 0.0f && std::isfinite(cloth.width) && std::isfinite(cloth.height) &&
           std::isfinite(cloth.mass);
}

}  // namespace

ClothSimulation::~ClothSimulation() = default;

void ClothSimulation::Add(btSoftRigidDynamicsWorld& world, Cloth& cloth) {
    // Adding a cloth again replaces its body instead of simulating it twice, and one that is no
    // longer buildable ends up with none.
    Remove(world, cloth);
    if (!IsBuildable(cloth)) {
        Log::Error("Cloth on '" + cloth.name() +
                   "' needs at least 2 x 2 nodes, a positive size and a positive mass; it is not simulated");
        return;
    }
    // The pole edge runs up the object's y axis from its origin; the cloth
    // spreads along +x.
    const btTransform pose = PoseOf(cloth.transform());
    auto corner = [&](float x, float y) {
        return pose * btVector3(x, y, 0);
    };
    std::unique_ptr<btSoftBody> body(btSoftBodyHelpers::CreatePatch(
        world.getWorldInfo(), corner(0, 0), corner(cloth.width, 0), corner(0, cloth.height),
        corner(cloth.width, cloth.height), cloth.columns, cloth.rows, 0, true));
    for (int row = 0; row < cloth.rows; ++row) {
        // Nodes are numbered row by row, so with 12 columns the pole edge is nodes 0, 12, 24 and
        // so on. Zero mass makes a node immovable.
        body->setMass(row * cloth.columns, 0);  // pinned to the pole
    }
    // Must follow the pinning: it scales only the nodes that still have mass, so the free ones
    // share the whole total.
    body->setTotalMass(cloth.mass);
    body->m_cfg.kDP = kDampingCoefficient;
    body->m_cfg.collisions = 0;
    body->setUserIndex(cloth.gameObject().layer());
    world.addSoftBody(body.get());
    m_entries.push_back({&cloth, std::move(body)});
    // Gives the cloth vertices to draw before the first step.
    ReadBack(m_entries.back());
}

void ClothSimulation::Remove(btSoftRigidDynamicsWorld& world, const Cloth& cloth) {
    std::erase_if(m_entries, [&](const Entry& entry) {
        if (entry.cloth != &cloth) {
            return false;
        }
        // The world keeps a plain pointer, so the body leaves it before the erase frees it.
        world.removeSoftBody(entry.body.get());
        return true;
    });
}

void ClothSimulation::Clear(btSoftRigidDynamicsWorld& world) {
    for (Entry& entry : m_entries) {
        world.removeSoftBody(entry.body.get());
    }
    m_entries.clear();
}

void ClothSimulation::Accelerate(float step) {
    for (Entry& entry : m_entries) {
        const Vector3 acceleration = entry.cloth->externalAcceleration;
        if (IsFinite(acceleration) && acceleration != Vector3::zero) {
            // Acceleration times time gives the velocity change: 10 over a step of 0.02 adds 0.2.
            entry.body->addVelocity(ToBullet(acceleration * step));  // skips the pinned nodes
        }
    }
}

void ClothSimulation::ReadBack() {
    for (Entry& entry : m_entries) {
        ReadBack(entry);
    }
}

void ClothSimulation::ReadBack(Entry& entry) {
    const auto& nodes = entry.body->m_nodes;
    std::vector<Vector3>& vertices = entry.cloth->m_vertices;
    // A 12 by 7 cloth has 84 vertices; later calls find the size unchanged and only overwrite
    // them.
    vertices.resize(static_cast<size_t>(nodes.size()));
    for (int i = 0; i < nodes.size(); ++i) {
        vertices[static_cast<size_t>(i)] = ToEngine(nodes[i].m_x);
    }
}

}  // namespace engine
