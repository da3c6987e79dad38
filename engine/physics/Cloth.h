#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rectangular cloth (a flag) hanging from its pole edge: a small soft body
// in the object's local x-y plane, width along +x from the pole at x = 0,
// pinned along that edge. It collides with nothing.
class Cloth final : public Behaviour {
public:
    ~Cloth() override;

    float width = 1.0f;
    float height = 0.6f;
    int columns = 12;
    int rows = 7;
    float mass = 0.3f;
    // Added to every free node each step, whatever its mass (wind).
    Vector3 externalAcceleration = Vector3::zero;

    // Node positions in world space, row by row (rows x columns), for drawing.
    const std::vector<Vector3>& vertices() const { return m_vertices; }

    void Start() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ClothSimulation;
    std::vector<Vector3> m_vertices;
};

}  // namespace engine
