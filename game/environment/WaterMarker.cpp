#include "game/environment/WaterMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"

using engine::Vector3;

void WaterMarker::Start() {
    m_mesh = GetComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!m_mesh || renderer == nullptr) {
        engine::Log::Error("WaterMarker on '" + name() +
                           "' needs a mesh filter and a mesh renderer; it stays as it is");
        SetEnabled(false);
        return;
    }
    m_mat = renderer->material();
    m_flatVertices = m_mesh->mesh().positions;
    m_vertices = m_flatVertices;
}

void WaterMarker::Update() {
    if (m_mat) {
        m_mat->textureOffset += m_scrollSpeed * engine::Time::deltaTime();
    }
    const Player* kayak = Player::Instance();
    if (kayak != nullptr && River::Instance() != nullptr &&
        Vector3::Distance(kayak->transform().position(), transform().position()) <= kWaveDistance) {
        RideWaves();
    }
}

// Only the height follows the wave: the marker keeps its outline on the water.
void WaterMarker::RideWaves() {
    const River& river = *River::Instance();
    const engine::Matrix4x4& toWorld = transform().localToWorldMatrix();
    const engine::Matrix4x4 toLocal = toWorld.Inverse();
    for (size_t i = 0; i < m_flatVertices.size(); ++i) {
        Vector3 at = toWorld.MultiplyPoint3x4(m_flatVertices[i]);
        at.y = river.GetWaterPosition(at).y;
        m_vertices[i] = toLocal.MultiplyPoint3x4(at);
    }
    engine::Mesh& mesh = m_mesh->mesh();
    mesh.positions = m_vertices;
    mesh.MarkChanged();
}
