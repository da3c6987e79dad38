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

}  // namespace content
