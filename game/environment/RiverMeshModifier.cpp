/*
 * Destroys its object a frame after Start, leaving Water's Start time to raycast against it.
 */
#include "game/environment/RiverMeshModifier.h"

#include "engine/core/GameObject.h"

void RiverMeshModifier::Start() {
    StartSequence(DestroyAfterOneFrame());
}

engine::Sequence RiverMeshModifier::DestroyAfterOneFrame() {
    co_await engine::NextFrame();
    Destroy(gameObject());
}
