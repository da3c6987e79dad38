#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

// The parts of one model, each in its own colour, merged into a single
// vertex-coloured mesh: a whole model is one draw call.
class ModelAssembly {
public:
    ModelAssembly& Add(const engine::Mesh& part, const engine::Color& color,
                       const engine::Matrix4x4& placement = engine::Matrix4x4::identity);

    engine::Mesh Merged() const;
    // A new child `name` of `parent` drawing the merged parts.
    engine::GameObject& Build(engine::GameObject& parent, const std::string& name = "Model") const;
    // Draws the merged parts on `object` itself.
    void Draw(engine::GameObject& object) const;

private:
    std::vector<engine::Mesh> m_parts;  // placed and coloured
};

}  // namespace content
