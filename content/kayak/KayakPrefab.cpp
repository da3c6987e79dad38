#include "content/kayak/KayakPrefab.h"

#include "content/visuals/Paint.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerAnimator.h"
#include "game/kayak/PlayerAudio.h"
#include "game/kayak/PlayerCollisionProxy.h"
#include "game/kayak/PlayerFX.h"
#include "game/kayak/PlayerWaterCollision.h"

namespace content {

namespace {

// Light and well damped: the river's lift and current are forces of a few
// newtons, tuned for a body of about this mass.
constexpr float kMass = 1.0f;
constexpr float kDrag = 0.6f;
constexpr float kAngularDrag = 2.0f;
constexpr float kMaxSpeed = 6.0f;
constexpr engine::Color kPaddlerColor{0.15f, 0.35f, 0.75f, 1.0f};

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

    engine::GameObject& paddler = engine::GameObject::Create("Paddler", root.transform());
    paddler.transform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    Paint(paddler, engine::MeshBuilder::Capsule(0.18f, 0.8f), kPaddlerColor);
    auto& blades = paddler.AddComponent<PlayerAnimationProxy>();
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& blade =
            engine::GameObject::Create(side < 0 ? "BladeLeft" : "BladeRight", paddler.transform());
        blade.transform().SetLocalPosition({side * 0.9f, -0.3f, 0.2f});
        (side < 0 ? blades.PaddlePosLeft : blades.PaddlePosRight) = blade.transform();
    }
    engine::GameObject::Create("FX", root.transform()).AddComponent<PlayerFX>();

    root.AddComponent<Player>().m_maxSpeed = kMaxSpeed;
}

}  // namespace

void RegisterKayakPrefab(engine::PrefabLibrary& prefabs) {
    prefabs.Register(kKayakPrefabName, BuildKayak);
}

}  // namespace content
