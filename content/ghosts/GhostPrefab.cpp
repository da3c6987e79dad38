#include "content/ghosts/GhostPrefab.h"

#include "content/models/PaddlerClips.h"
#include "content/models/PaddlerModel.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "game/ghosts/GhostFX.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/shop/CharacterCustomization.h"

namespace content {

namespace {

using engine::GameObject;

// The seat, where the kayak has it, so the ghost's paddler sits in the boat
// exactly as the recorded one did.
constexpr engine::Vector3 kSeat{0.0f, 0.05f, 0.0f};
// A hand's breadth over the helmet.
constexpr engine::Vector3 kLabelAboveSeat{0.0f, 1.05f, 0.0f};
constexpr float kLabelLineHeight = 0.4f;
constexpr float kGapLineScale = 0.8f;
constexpr float kGapLineDrop = 0.42f;
constexpr engine::Color kGhostTint{0.78f, 0.95f, 1.0f, 0.45f};
constexpr const char* kCheerClipName = "Cheer";

std::shared_ptr<const engine::AnimationClip> CheerClip() {
    for (const auto& clip : PaddlerClips()) {
        if (clip->name() == kCheerClipName) {
            return clip;
        }
    }
    return nullptr;
}

void BuildPaddler(GameObject& ghost) {
    GameObject& paddler = GameObject::Create("Paddler", ghost.transform());
    paddler.transform().SetLocalPosition(kSeat);
    const PaddlerRig rig = BuildPaddlerModel(paddler);
    rig.paddleNode->gameObject().AddComponent<GhostPaddle>();
    auto& outfit = paddler.AddComponent<CharacterCustomization>();
    outfit.m_isGhost = true;
    outfit.m_helmetNode = rig.helmetNode;
    outfit.m_paddleNode = rig.paddleNode;
    outfit.m_ghostMaterial = MakeGhostMaterial();
    AddPaddlerClips(paddler.AddComponent<engine::Animation>());
}

struct Label {
    engine::TextMesh& name;
    engine::TextMesh& gap;
};

// The label's pivot turns to the camera; the name sits on it, the live gap
// a line lower, nearer the boat.
Label BuildLabel(GameObject& ghost) {
    GameObject& pivot = GameObject::Create("Label", ghost.transform());
    pivot.transform().SetLocalPosition(kSeat + kLabelAboveSeat);
    auto& name = GameObject::Create("Name", pivot.transform()).AddComponent<engine::TextMesh>();
    name.characterSize = kLabelLineHeight;
    GameObject& gapLine = GameObject::Create("Gap", pivot.transform());
    gapLine.transform().SetLocalPosition({0.0f, -kGapLineDrop, 0.0f});
    auto& gap = gapLine.AddComponent<engine::TextMesh>();
    gap.characterSize = kLabelLineHeight * kGapLineScale;
    return {name, gap};
}

// The playback comes first, so the looks fade where the ghost stands this frame.
void BuildGhost(GameObject& root) {
    BuildPaddler(root);
    const Label label = BuildLabel(root);
    root.AddComponent<GhostPlayback>();
    auto& looks = root.AddComponent<GhostFX>();
    looks.m_textName = label.name;
    looks.m_textGap = label.gap;
    looks.m_cheerClip = CheerClip();
}

}  // namespace

void RegisterGhostPrefab(engine::PrefabLibrary& prefabs) {
    prefabs.Register(kGhostPrefabName, BuildGhost);
}

std::shared_ptr<engine::Material> MakeGhostMaterial() {
    auto material = std::make_shared<engine::Material>("Ghost", kGhostTint);
    material->renderQueue = engine::Material::kTransparentQueue;
    return material;
}

}  // namespace content
