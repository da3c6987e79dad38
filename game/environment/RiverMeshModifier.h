#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// A shaping object for the water: its collider, on the layer "MeshModifier",
// is what every Water drapes itself onto when it starts. It lives through the
// first frame only, so that nothing else ever meets it.
class RiverMeshModifier : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Sequence DestroyAfterOneFrame();
};
