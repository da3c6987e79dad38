#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/AudioManager.h"
#include "game/environment/VFX.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "tests/support/KayakFixture.h"

namespace testsupport {

// The real kayak, released but left to the level objects alone: no river,
// no gravity, no drag, its floating switched off and the run not started, so
// every change of its motion comes from the object under test.
class LevelObjectFixture : public KayakFixture {
protected:
    Player& FreeKayak(const engine::Vector3& at) {
        Player& player = SpawnKayak(at);
        player.Floating->SetEnabled(false);
        engine::Rigidbody& body = Body();
        body.SetKinematic(false);
        body.SetUseGravity(false);
        body.SetDrag(0.0f);
        return player;
    }

    // A second kayak collider, as the boat model's parts would be.
    static void AddKayakCollider(Player& player, const engine::Vector3& localPosition) {
        engine::GameObject& part = engine::GameObject::Create("Part", player.transform());
        part.transform().SetLocalPosition(localPosition);
        part.SetTag("Player");
        part.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.3f, 0.5f});
    }

    template <class Collider>
    static Collider& TriggerVolume(engine::GameObject& object) {
        auto& volume = object.AddComponent<Collider>();
        volume.SetTrigger(true);
        return volume;
    }

    static VFX& Effect() { return engine::GameObject::Create("Effect").AddComponent<VFX>(); }

    static AudioManager& Audio() { return engine::GameObject::Create("Audio").AddComponent<AudioManager>(); }

    // Moves the kayak and lets the world see it there.
    void Teleport(const engine::Vector3& to) {
        Player::Instance()->transform().SetPosition(to);
        Steps(1);
    }
};

}  // namespace testsupport
