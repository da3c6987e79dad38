#include "content/ProjectLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace content {

void RegisterProjectLayers() {
    engine::LayerMask::SetLayerName(kRiverLayer, "River");
    engine::LayerMask::SetLayerName(kMeshModifierLayer, "MeshModifier");
    // The river bed is a surface to float on, found by ray casts: nothing
    // collides with it. The shaping objects and the visible water touch
    // nothing either, so boats float only on the bed.
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
        engine::Physics::IgnoreLayerCollision(kRiverLayer, layer);
        engine::Physics::IgnoreLayerCollision(kMeshModifierLayer, layer);
        engine::Physics::IgnoreLayerCollision(kWaterLayer, layer);
    }
}

}  // namespace content
