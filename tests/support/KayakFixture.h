#pragma once

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/kayak/KayakPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// The real kayak prefab with the real catalogue and a run manager, in a
// physics world, stepped one physics step per frame.
class KayakFixture : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    KayakFixture() {
        content::RegisterAll(engine);
        content::BuildCatalogue(engine.prefabs());
        Player::TemporaryBoat = nullptr;
    }

    Player& SpawnKayak(const engine::Vector3& at = engine::Vector3::zero) {
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        const engine::Prefab* prefab = engine.prefabs().Find(content::kKayakPrefabName);
        engine::Object::Instantiate(*prefab, at, engine::Quaternion::identity);
        Steps(1);  // Start
        return *Player::Instance();
    }

    void Race() { GameManager::Instance()->StartGame(); }
    void Steps(int count) { Frames(count, kStep); }
    engine::Rigidbody& Body() { return *Player::Instance()->RB; }
};

}  // namespace testsupport
