#pragma once

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <memory>
#include <vector>

namespace engine {

class Cloth;

// The soft bodies behind Cloth components.
class ClothSimulation {
public:
    ClothSimulation() = default;
    ClothSimulation(const ClothSimulation&) = delete;
    ClothSimulation& operator=(const ClothSimulation&) = delete;
    ~ClothSimulation();

    void Add(btSoftRigidDynamicsWorld& world, Cloth& cloth);
    void Remove(btSoftRigidDynamicsWorld& world, const Cloth& cloth);
    void Clear(btSoftRigidDynamicsWorld& world);

    // Each cloth's external acceleration for one step, as a velocity change.
    void Accelerate(float step);
    // Node positions into each Cloth, after a step.
    void ReadBack();

private:
    struct Entry {
        Cloth* cloth;
        std::unique_ptr<btSoftBody> body;
    };

    static void ReadBack(Entry& entry);

    std::vector<Entry> m_entries;
};

}  // namespace engine
