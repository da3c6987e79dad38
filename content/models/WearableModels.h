#pragma once

#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

namespace engine {
class GameObject;
}

namespace content {

// Each builds the item's look as the child "Model" of `parent`, one mesh, so
// a ghost's material covers the whole item.

// A helmet sitting on its node: the node is at the wearer's brow line.
void BuildHelmetModel(engine::GameObject& parent, CustomHelmet::HelmetType type);
// A double-bladed paddle held at its middle, its shaft along x.
void BuildPaddleModel(engine::GameObject& parent, CustomPaddle::PaddleType type);

}  // namespace content
