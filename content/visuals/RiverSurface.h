#pragma once

#include <memory>

#include "content/visuals/SunAndSky.h"
#include "engine/render/Material.h"

namespace content {

// Metres of water that one repeat of the river's texture covers.
inline constexpr float kRiverTextureTile = 4.0f;

// The river's surface for a landscape: its water colour over a repeating
// texture of faint ripples running down the river (texture v), which the
// water scrolls.
std::shared_ptr<engine::Material> MakeRiverMaterial(const LandscapeLook& look);

}  // namespace content
