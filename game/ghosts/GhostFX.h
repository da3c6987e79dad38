#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Animation;
}

// A ghost's looks: every part drawn in its own copy of the translucent ghost
// material in the ghost's tint, faded out as the kayak comes close so the
// player can see their own boat; a name label turned to the camera, with the
// live gap to the ghost under it; a cheer at the end of the run.
class GhostFX : public engine::Behaviour {
public:
    // The frame after creation, once the playback has added the boat, helmet
    // and paddle.
    void Start() override;
    // After the playback has moved the ghost this frame.
    void LateUpdate() override;

    void Initialize(const std::string& name);
    void OnLevelEnd();

    // Opacity of the ghost at `distance` metres from the kayak.
    float AlphaAt(float distance) const;
    // The ghost's own material copies, one per mesh renderer.
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return m_materials; }

    // Seconds between two updates of the gap under the name.
    static constexpr float kGapInterval = 0.1f;

    engine::Ref<engine::TextMesh> m_textName;
    engine::Ref<engine::TextMesh> m_textGap;  // empty where the gap is unknown
    // The colour of the ghost's parts; none keeps the ghost material's.
    std::optional<engine::Color> m_tint;
    float m_minFadeDistance = 2.0f;  // metres: closer than this the ghost is invisible
    float m_fadeOut = 0.25f;         // opacity gained per metre beyond that
    float m_maxAlpha = 0.45f;        // 0..1
    std::shared_ptr<const engine::AnimationClip> m_cheerClip;

private:
    void TakeGhostMaterial();
    void Fade();
    void TurnLabelToCamera();
    void ShowGap();

    engine::Ref<engine::Animation> m_animator;
    std::vector<std::shared_ptr<engine::Material>> m_materials;
    engine::Ref<engine::Transform> m_kayak;
    engine::Ref<engine::Transform> m_camera;
    float m_gapTimer = 0.0f;
    engine::Color m_gapColour{1.0f, 1.0f, 1.0f, 1.0f};
};
