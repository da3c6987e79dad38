#include "content/kayak/KayakPrefab.h"

#include "content/models/PaddlerClips.h"
#include "content/models/PaddlerModel.h"
#include "content/visuals/Effects.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerAnimator.h"
#include "game/kayak/PlayerAudio.h"
#include "game/kayak/PlayerCollisionProxy.h"
#include "game/kayak/PlayerFX.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "game/shop/CharacterCustomization.h"

namespace content {

namespace {

// Light and well damped: the river's lift and current are forces of a few
// newtons, tuned for a body of about this mass.
constexpr float kMass = 1.0f;
constexpr float kDrag = 0.6f;
constexpr float kAngularDrag = 2.0f;
constexpr float kMaxSpeed = 6.0f;
// The seat, in the cockpit of every boat.
constexpr engine::Vector3 kSeat{0.0f, 0.05f, 0.0f};
// Either side of the bow, in the kayak's own space, just over the water line.
constexpr engine::Vector3 kBowSpray{0.2f, 0.0f, 1.1f};

// The paddler dresses itself when it starts and plays the clips the kayak's
// animator asks for; the blade events of its clips reach the relay beside it.
void BuildPaddler(engine::GameObject& kayak) {
    engine::GameObject& paddler = engine::GameObject::Create("Paddler", kayak.transform());
    paddler.transform().SetLocalPosition(kSeat);
    const PaddlerRig rig = BuildPaddlerModel(paddler);
    auto& blades = paddler.AddComponent<PlayerAnimationProxy>();
    blades.PaddlePosLeft = rig.bladeLeft;
    blades.PaddlePosRight = rig.bladeRight;
    auto& outfit = paddler.AddComponent<CharacterCustomization>();
    outfit.m_helmetNode = rig.helmetNode;
    outfit.m_paddleNode = rig.paddleNode;
    rig.paddleNode->gameObject().AddComponent<GhostPaddle>();
    auto& animation = paddler.AddComponent<engine::Animation>();
    AddPaddlerClips(animation);
}

// The spray at the bow and the splashes, on the kayak itself so that every
// scene with a kayak shows them. The controller wakes after them and hands
// them the blades.
void BuildEffects(engine::GameObject& kayak) {
    engine::GameObject& holder = engine::GameObject::Create("FX", kayak.transform());
    auto& fx = holder.AddComponent<PlayerFX>();
    for (float side : {-1.0f, 1.0f}) {
        fx.m_sprays.emplace_back(BowSpray(holder, {kBowSpray.x * side, kBowSpray.y, kBowSpray.z}, side));
    }
    fx.m_paddleParticle = BladeSplash(holder);
    fx.m_splashParticle = LandingSplash(holder);
}

void BuildKayak(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(kMass);
    body.SetDrag(kDrag);
    body.SetAngularDrag(kAngularDrag);
    auto& hull = root.AddComponent<engine::BoxCollider>();
    hull.SetSize({0.8f, 0.4f, 2.6f});
    root.AddComponent<FloatingObject>();
    root.AddComponent<PlayerWaterCollision>();
    root.AddComponent<PlayerCollisionProxy>();
    root.AddComponent<PlayerAnimator>();
    root.AddComponent<PlayerAudio>();

    BuildPaddler(root);
    BuildEffects(root);
    root.AddComponent<GhostRecorder>();

    root.AddComponent<Player>().m_maxSpeed = kMaxSpeed;
}

}  // namespace

void RegisterKayakPrefab(engine::PrefabLibrary& prefabs) {
    prefabs.Register(kKayakPrefabName, BuildKayak);
}

}  // namespace content
