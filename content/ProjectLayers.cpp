#include "content/ProjectLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace content {

void RegisterProjectLayers() {
    engine::LayerMask::SetLayerName(kRiverLayer, "River");
    engine::LayerMask::SetLayerName(kMeshModifierLayer, "MeshModifier");
    // The river bed is a surface to float on, found by ray casts: nothing
    // collides with it, and the shaping objects touch nothing either.
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::IgnoreLayerCollision(kRiverLayer, layer);
        engine::Physics::IgnoreLayerCollision(kMeshModifierLayer, layer);
    }
}

}  // namespace content
