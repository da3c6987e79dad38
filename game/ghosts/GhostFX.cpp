/*
 * Gives a racing ghost its look: its own material copies, a name turned to the camera, a time gap
 * and a cheer. Start finds the kayak and the camera and fills the material list, and LateUpdate
 * works from those each frame. One alpha, from the ghost's distance to the kayak, goes to the
 * copies and both labels alike. ShowGap chooses only the gap's words and colour; Fade is what
 * colours the label.
 */
#include "game/ghosts/GhostFX.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/RaceTiming.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/ui/GapText.h"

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
        // Text keeps its own material; Fade sets the opacity of the name and the gap through their
        // text colour instead.
        if (renderer->GetComponent<engine::TextMesh>() != nullptr) {
            continue;
        }
        auto copy = std::make_shared<engine::Material>(*initializer->m_ghostMaterial);
        if (m_tint) {
            copy->color = {m_tint->r, m_tint->g, m_tint->b, copy->color.a};
        }
        renderer->SetMaterial(copy);
        m_materials.push_back(std::move(copy));
    }
}

void GhostFX::LateUpdate() {
    Fade();
    TurnLabelToCamera();
    ShowGap();
}

// Ten times a second is as often as a person reads a changing number.
void GhostFX::ShowGap() {
    m_gapTimer -= engine::Time::deltaTime();
    if (!m_textGap || m_gapTimer > 0.0f) {
        return;
    }
    m_gapTimer = kGapInterval;
    const RaceTiming* timing = RaceTiming::Instance();
    const GhostPlayback* playback = GetComponent<GhostPlayback>();
    const RaceTiming::GhostGap* gap =
        timing != nullptr && playback != nullptr ? timing->GapOf(*playback) : nullptr;
    // Clearing keeps an old number from staying up when there is no gap for this ghost.
    if (gap == nullptr || !gap->gap) {
        m_textGap->text.clear();
        return;
    }
    const GapText text = GapText::Of(*gap->gap);
    m_textGap->text = text.c_str();
    m_gapColour = text.colour;
}

// Zero up to m_minFadeDistance, then rising by m_fadeOut per unit of distance up to m_maxAlpha.
// With 2, 0.1 and 0.6 for these, a distance of 5 gives 0.3, and 8 or more gives 0.6.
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
    if (m_textGap) {
        m_textGap->color = {m_gapColour.r, m_gapColour.g, m_gapColour.b, alpha};
    }
}

void GhostFX::TurnLabelToCamera() {
    if (!m_textName || !m_camera) {
        return;
    }
    // Turns the parent, so the label keeps its own rotation relative to it; a label without a
    // parent is left as it is.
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
    // The clip is played by its name, so both the animator and the clip are needed; with either
    // missing the ghost does not cheer.
    if (m_animator && m_cheerClip) {
        m_animator->Play(m_cheerClip->name());
    }
}
