#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

// The visible water of a level, on an object with a mesh filter, a mesh
// renderer and a mesh collider. When it starts it takes the river's material
// and drapes its mesh onto the shaping objects below it (RiverMeshModifier);
// afterwards its texture scrolls, and its material draws the draped vertices
// riding the river's waves. Its mesh and collider keep the draped shape.
class Water : public engine::Behaviour {
public:
    static constexpr float kDrapeRayStartAbove = 10.0f;  // metres above each vertex
    static constexpr float kDrapeRayLength = 20.0f;

    void Start() override;
    void Update() override;

    // Scroll of the main texture, in texture units per second.
    engine::Vector2 m_moveSpeed;

private:
    void TakeRiverMaterial();
    void Drape();
    void ShapeCollider();
    void ScrollTexture();
    void RideWaves();
    void WriteVertices();

    engine::Ref<engine::MeshFilter> m_mesh;
    std::shared_ptr<engine::Material> m_mat;  // this water's own copy of the river material
    std::vector<engine::Vector3> m_vertices;  // object space, draped
    engine::Ref<engine::MeshRenderer> m_renderer;
};
