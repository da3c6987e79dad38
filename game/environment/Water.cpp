#include "game/environment/Water.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/kayak/River.h"

using engine::Vector3;

namespace {

// Looked up by name, like the river's layer: an unnamed layer shapes nothing.
uint32_t MeshModifierMask() {
    const int layer = engine::LayerMask::NameToLayer("MeshModifier");
    return layer < 0 ? 0u : 1u << layer;
}

}  // namespace

void Water::Start() {
    m_mesh = GetComponent<engine::MeshFilter>();
    m_renderer = GetComponent<engine::MeshRenderer>();
    if (!m_mesh || !m_renderer) {
        engine::Log::Error("Water on '" + name() +
                           "' needs a mesh filter and a mesh renderer; it stays as it is");
        SetEnabled(false);
        return;
    }
    TakeRiverMaterial();
    m_vertices = m_mesh->mesh().positions;
    Drape();
    ShapeCollider();
}

// Every water gets its own copy, so scrolling one never moves another's texture.
void Water::TakeRiverMaterial() {
    const River* river = River::Instance();
    if (river == nullptr || !river->m_riverMaterial) {
        engine::Log::Warning("Water on '" + name() + "' found no river material; it keeps its own");
        if (m_renderer->material()) {
            m_mat = std::make_shared<engine::Material>(*m_renderer->material());
            m_renderer->SetMaterial(m_mat);
        }
        return;
    }
    m_mat = std::make_shared<engine::Material>(*river->m_riverMaterial);
    m_renderer->SetMaterial(m_mat);
}

// A vertex with no shaping object under it (or one out of the ray's reach)
// keeps the height its mesh gave it.
void Water::Drape() {
    const engine::Matrix4x4& toWorld = transform().localToWorldMatrix();
    const engine::Matrix4x4 toLocal = toWorld.Inverse();
    const uint32_t mask = MeshModifierMask();
    for (Vector3& vertex : m_vertices) {
        const Vector3 above = toWorld.MultiplyPoint3x4(vertex) + Vector3::up * kDrapeRayStartAbove;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(above, Vector3::down, hit, kDrapeRayLength, mask)) {
            vertex = toLocal.MultiplyPoint3x4(hit.point);
        }
    }
    WriteVertices();
}

// Our mesh collider takes its triangles directly, so giving it the draped
// ones replaces its shape as a new collider would.
void Water::ShapeCollider() {
    auto* collider = GetComponent<engine::MeshCollider>();
    if (collider == nullptr) {
        collider = &gameObject().AddComponent<engine::MeshCollider>();
    }
    collider->SetMesh(m_vertices, m_mesh->mesh().indices);
}

void Water::Update() {
    ScrollTexture();
    RideWaves();
}

// No wrapping: the texture repeats, and over a level's few minutes the offset stays small.
void Water::ScrollTexture() {
    if (m_mat) {
        m_mat->textureOffset += m_moveSpeed * engine::Time::deltaTime();
    }
}

// The surface the boats float on, so the player sees the water the kayak
// rides. The vertex shader moves the draped mesh: nothing is computed here.
void Water::RideWaves() {
    const River* river = River::Instance();
    if (m_mat && river != nullptr) {
        m_mat->EnableKeyword("WAVES");
        m_mat->waves = river->DrawnWaves();
    }
}

void Water::WriteVertices() {
    engine::Mesh& mesh = m_mesh->mesh();
    mesh.positions = m_vertices;
    mesh.RecalculateNormals();
}
