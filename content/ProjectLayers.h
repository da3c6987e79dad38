#pragma once

namespace content {

// The game's own named layers, beside the engine's built-in ones.
inline constexpr int kRiverLayer = 8;
inline constexpr int kMeshModifierLayer = 9;

void RegisterProjectLayers();

}  // namespace content
