/*
 * Stores new mesh data and requests a rebuild; too few indices are logged, yet the data still
 * replaces the previous mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() < 3) {
        Log::Error("MeshCollider on '" + name() +
                   "' was given a mesh without triangles; it stays out of the physics world");
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

}  // namespace engine
