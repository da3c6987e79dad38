#include "content/ProjectLayers.h"

#include "engine/core/LayerMask.h"

namespace content {

void RegisterProjectLayers() {
    engine::LayerMask::SetLayerName(kRiverLayer, "River");
    engine::LayerMask::SetLayerName(kMeshModifierLayer, "MeshModifier");
}

}  // namespace content
