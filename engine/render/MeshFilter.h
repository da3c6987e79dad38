#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws. Meshes are shared between
// filters; `mesh()` makes this filter's own copy first, for editing one
// object's mesh without touching the others.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_ownsCopy = false;
    }

    // This filter's own copy of its mesh (an empty mesh when it had none).
    Mesh& mesh() {
        if (!m_ownsCopy) {
            m_mesh = m_mesh ? std::make_shared<Mesh>(*m_mesh) : std::make_shared<Mesh>();
            m_ownsCopy = true;
        }
        return *m_mesh;
    }

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_ownsCopy = false;
};

}  // namespace engine
