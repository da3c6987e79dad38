#pragma once

namespace content {

// The engine's built-in "Water" layer holds the visible water meshes.
inline constexpr int kWaterLayer = 4;
// The game's own named layers, beside the engine's built-in ones.
inline constexpr int kRiverLayer = 8;
inline constexpr int kMeshModifierLayer = 9;

void RegisterProjectLayers();

}  // namespace content
