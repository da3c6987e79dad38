#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
}

namespace content {

// Bright chevrons pointing +v on a warm base with a lit rim, repeating along v.
engine::Texture BoostArrowTexture();

// A boost pad's look under `pad` (whose forward is the boost's heading), for a
// pad of `size` metres: glowing chevrons that stream forward and a soft halo
// round it, both riding the waves. Children only: the pad's trigger stays as it is.
void BuildBoostPadLook(engine::GameObject& pad, const engine::Vector3& size);

}  // namespace content
