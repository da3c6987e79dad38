#include "content/visuals/Paint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void Paint(engine::GameObject& object, engine::Mesh mesh, const engine::Color& color) {
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>().SetMaterial(
        std::make_shared<engine::Material>(object.name(), color));
}

}  // namespace content
