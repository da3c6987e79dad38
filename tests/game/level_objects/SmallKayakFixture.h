#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/kayak/Player.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// A physics world and a bare kayak (rigid body without gravity, sphere
// collider, Player, no boat), stepped one physics step per frame.
class SmallKayakFixture : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    // Dynamic at once, as in a running race.
    Player& SpawnKayak(const engine::Vector3& at) {
        engine::GameObject& kayak = engine::GameObject::Create("Kayak");
        kayak.transform().SetPosition(at);
        kayak.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        kayak.AddComponent<engine::SphereCollider>();
        Player& player = kayak.AddComponent<Player>();
        player.OnStartGame();
        return player;
    }

    void MoveKayak(const engine::Vector3& to) { Player::Instance()->transform().SetPosition(to); }
    void Steps(int count) { Frames(count, kStep); }
};

}  // namespace testsupport
