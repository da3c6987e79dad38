/*
 * Collects coloured mesh parts and turns them into one drawable mesh. Adding a part bakes its
 * colour and placement into a copy, so merging only has to join the copies with identity
 * transforms. Drawing merges afresh, and building does the same on a new child object.
 */
#include "content/models/ModelAssembly.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

ModelAssembly& ModelAssembly::Add(const engine::Mesh& part, const engine::Color& color,
                                  const engine::Matrix4x4& placement) {
    engine::Mesh coloured = part;
    // One colour per vertex; colours the part brought along are overwritten, and the caller's mesh
    // stays untouched.
    coloured.colors.assign(coloured.positions.size(), color);
    m_parts.push_back(engine::MeshBuilder::Combine({{&coloured, placement}}));
    return *this;
}

engine::Mesh ModelAssembly::Merged() const {
    std::vector<engine::MeshPart> parts;
    parts.reserve(m_parts.size());
    for (const engine::Mesh& part : m_parts) {
        // The entries refer to meshes inside m_parts, which stays unchanged until Combine returns.
        parts.push_back({&part, engine::Matrix4x4::identity});
    }
    return engine::MeshBuilder::Combine(parts);
}

engine::GameObject& ModelAssembly::Build(engine::GameObject& parent, const std::string& name) const {
    engine::GameObject& model = engine::GameObject::Create(name, parent.transform());
    Draw(model);
    return model;
}

void ModelAssembly::Draw(engine::GameObject& object) const {
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(Merged()));
    // White, so the vertex colours show as they are; one material per model
    // keeps a tint or fade on one model off the others.
    auto material = std::make_shared<engine::Material>(object.name());
    material->EnableKeyword("VERTEX_COLOR");
    object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
}

}  // namespace content
