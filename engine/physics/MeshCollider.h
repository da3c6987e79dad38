#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (river beds, banks). Only on objects without a
// body; on a body it is refused with a logged error. A mesh with no
// triangles, or with only degenerate ones, is refused the same way and the
// collider stays out of the world.
class MeshCollider final : public Collider {
public:
    // Vertices in the object's local space; three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<uint32_t> m_indices;
};

}  // namespace engine
