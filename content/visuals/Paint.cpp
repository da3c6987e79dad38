/*
 * Makes an object visible by giving it a mesh and a material made for it alone. The two public
 * functions differ only in how they set up the material; Show then attaches both.
 */
#include "content/visuals/Paint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// Adds a new filter and renderer on each call, so an object should be painted once.
void Show(engine::GameObject& object, engine::Mesh mesh, std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
}

}  // namespace

void Paint(engine::GameObject& object, engine::Mesh mesh, const engine::Color& color) {
    Show(object, std::move(mesh), std::make_shared<engine::Material>(object.name(), color));
}

void PaintVertexColours(engine::GameObject& object, engine::Mesh mesh, bool glowing) {
    auto material = std::make_shared<engine::Material>(object.name());
    material->EnableKeyword("VERTEX_COLOR");
    if (glowing) {
        material->EnableKeyword("UNLIT");
    }
    Show(object, std::move(mesh), std::move(material));
}

}  // namespace content
