#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

// Gives an object a visible mesh in a plain colour (models are procedural).
void Paint(engine::GameObject& object, engine::Mesh mesh, const engine::Color& color);
// Gives an object a merged mesh whose vertex colours show as they are;
// glowing ones ignore the light (embers, lava).
void PaintVertexColours(engine::GameObject& object, engine::Mesh mesh, bool glowing = false);

}  // namespace content
