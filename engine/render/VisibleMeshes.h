#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Calls `visit(renderer, mesh, model)` for every enabled MeshRenderer of the
// layers in `cullingMask` with a mesh whose world bounds reach into `volume`,
// in enabling order.
template <class Visit>
void ForEachVisibleMesh(const Frustum& volume, uint32_t cullingMask, Visit&& visit) {
    for (const MeshRenderer* renderer : ActiveList<MeshRenderer>::items()) {
        const GameObject& object = renderer->gameObject();
        const MeshFilter* filter = object.GetComponent<MeshFilter>();
        if ((cullingMask & (1u << object.layer())) == 0 || filter == nullptr || !filter->sharedMesh()) {
            continue;
        }
        const Mesh& mesh = *filter->sharedMesh();
        const Matrix4x4& model = object.transform().localToWorldMatrix();
        if (volume.Intersects(mesh.bounds().Transformed(model))) {
            visit(*renderer, mesh, model);
        }
    }
}

}  // namespace engine
