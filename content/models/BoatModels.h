#pragma once

#include "game/shop/CustomBoat.h"

namespace engine {
class GameObject;
}

namespace content {

// The boat's outline on the water, in metres: its front-to-back length along
// z and its width along x. The buoyancy and stroke points sit at its edges.
struct BoatFootprint {
    float length = 0.0f;
    float width = 0.0f;
};

BoatFootprint BoatModelFootprint(CustomBoat::BoatType type);

// Builds the boat's look as the child "Model" of `parent`, bow towards +z,
// the seat at about the parent's origin.
void BuildBoatModel(engine::GameObject& parent, CustomBoat::BoatType type);

}  // namespace content
