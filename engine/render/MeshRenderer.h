#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Material.h"

namespace engine {

// Draws the object's mesh (its MeshFilter's) with one material.
class MeshRenderer : public Behaviour {
public:
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // Whether the mesh throws the sun's shadow (when its material is lit and
    // opaque). Every lit surface receives shadows.
    bool castShadows = true;

    void OnEnable() override { ActiveList<MeshRenderer>::Add(*this); }
    void OnDisable() override { ActiveList<MeshRenderer>::Remove(*this); }

private:
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
