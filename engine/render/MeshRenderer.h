#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws the object's mesh with one material.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

private:
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
