#include "game/ghosts/GhostFX.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"

void GhostFX::Start() {
    m_animator = GetComponentInChildren<engine::Animation>(true);
    if (const Player* kayak = Player::Instance()) {
        m_kayak = kayak->transform();
    }
    if (const IngameCamera* camera = IngameCamera::Instance()) {
        m_camera = camera->transform();
    }
    TakeGhostMaterial();
}

// Each renderer gets a copy of its own, since each part fades by its own
// distance and the shared material must stay as the designer set it.
void GhostFX::TakeGhostMaterial() {
    const GhostInitializer* initializer = GhostInitializer::Instance();
    if (initializer == nullptr || !initializer->m_ghostMaterial) {
        engine::Log::Warning("No ghost material in this level; the ghost '" + name() +
                             "' keeps its own colours and does not fade");
        return;
    }
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (renderer->GetComponent<engine::TextMesh>() != nullptr) {
            continue;
        }
        auto copy = std::make_shared<engine::Material>(*initializer->m_ghostMaterial);
        renderer->SetMaterial(copy);
        m_materials.push_back(std::move(copy));
    }
}

void GhostFX::LateUpdate() {
    Fade();
    TurnLabelToCamera();
}

float GhostFX::AlphaAt(float distance) const {
    return engine::Mathf::Clamp((distance - m_minFadeDistance) * m_fadeOut, 0.0f, m_maxAlpha);
}

// Without a kayak to make room for, the ghost shows at its most opaque.
void GhostFX::Fade() {
    const float alpha = m_kayak
                            ? AlphaAt(engine::Vector3::Distance(transform().position(), m_kayak->position()))
                            : m_maxAlpha;
    for (const std::shared_ptr<engine::Material>& material : m_materials) {
        material->color.a = alpha;
    }
    if (m_textName) {
        m_textName->color = {1.0f, 1.0f, 1.0f, alpha};
    }
}

void GhostFX::TurnLabelToCamera() {
    if (!m_textName || !m_camera) {
        return;
    }
    if (engine::Transform* pivot = m_textName->transform().parent()) {
        pivot->LookAt(m_camera->position());
    }
}

void GhostFX::Initialize(const std::string& name) {
    if (m_textName) {
        m_textName->text = name;
    }
}

void GhostFX::OnLevelEnd() {
    if (m_animator && m_cheerClip) {
        m_animator->Play(m_cheerClip->name());
    }
}
