#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

// Sets the render queue of its object's material when it starts, on the
// renderer's own copy, so other objects sharing the material keep theirs.
// Queue 3000 (the default) draws it with the transparent objects, blended
// over what is already drawn.
class SetRenderQueue : public engine::Behaviour {
public:
    void Start() override;

    // One queue per material of the renderer, in order; extra entries are ignored.
    std::vector<int> m_queues{engine::Material::kTransparentQueue};
};
