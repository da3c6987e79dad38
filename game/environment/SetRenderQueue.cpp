#include "game/environment/SetRenderQueue.h"

#include <memory>

#include "engine/render/MeshRenderer.h"

// The engine's renderer draws one material, so at most the first queue applies.
void SetRenderQueue::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr || !renderer->material() || m_queues.empty()) {
        return;
    }
    auto own = std::make_shared<engine::Material>(*renderer->material());
    own->renderQueue = m_queues.front();
    renderer->SetMaterial(std::move(own));
}
