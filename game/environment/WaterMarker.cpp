/*
 * Scrolls a marker's texture and keeps its material on the river's current waves, through the one
 * material Start takes from the renderer.
 */
#include "game/environment/WaterMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/kayak/River.h"

void WaterMarker::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (GetComponent<engine::MeshFilter>() == nullptr || renderer == nullptr) {
        engine::Log::Error("WaterMarker on '" + name() +
                           "' needs a mesh filter and a mesh renderer; it stays as it is");
        SetEnabled(false);
        return;
    }
    m_mat = renderer->material();
}

void WaterMarker::Update() {
    // Start checks the components but not the material, so this can still be empty.
    if (!m_mat) {
        return;
    }
    m_mat->textureOffset += m_scrollSpeed * engine::Time::deltaTime();
    RideWaves();
}

// Only the height follows the wave: the marker keeps its outline on the water.
void WaterMarker::RideWaves() {
    if (const River* river = River::Instance()) {
        m_mat->EnableKeyword("WAVES");
        // Copied every frame, which overwrites sideways too, so the zero must come after it.
        m_mat->waves = river->DrawnWaves();
        m_mat->waves.sideways = 0.0f;
    }
}
