#pragma once

#include <cstdint>

#include "content/ProjectLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/River.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// Small river scenes built by hand, in a running physics world.
struct RiverScene {
    // A square bed of 100 m around the origin, rising `rise` metres per metre
    // downstream, on the "River" layer.
    static engine::GameObject& RiverBed(float height, float rise = 0.0f, int layer = content::kRiverLayer) {
        engine::GameObject& bed = engine::GameObject::Create("Bed");
        bed.SetLayer(layer);
        const float back = height - 50.0f * rise;
        const float front = height + 50.0f * rise;
        bed.AddComponent<engine::MeshCollider>().SetMesh(
            {{-50, back, -50}, {50, back, -50}, {-50, front, 50}, {50, front, 50}}, {0, 2, 1, 1, 2, 3});
        return bed;
    }

    // The river component; a wave height of 0 makes the surface the bed itself.
    static River& RiverSurface(float waveHeight) {
        River& river = engine::GameObject::Create("River").AddComponent<River>();
        river.m_waveHeight = waveHeight;
        return river;
    }

    // A 1 kg floating box without drag or gravity: only the river moves it.
    static FloatingObject& Prop(const engine::Vector3& at) {
        engine::GameObject& prop = engine::GameObject::Create("Prop");
        prop.transform().SetPosition(at);
        auto& body = prop.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        prop.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.3f, 1.5f});
        return prop.AddComponent<FloatingObject>();
    }
};

// A physics world with the "River" layer, stepped one physics step per frame.
// Bodies pass through river beds, which are only the surface they float on.
class WaterFixture : public GameFixture, public RiverScene {
protected:
    static constexpr float kStep = 0.02f;

    WaterFixture() {
        content::RegisterProjectLayers();
        engine::Physics::IgnoreLayerCollision(content::kRiverLayer, 0);
    }

    void Steps(int count) { Frames(count, kStep); }
};

}  // namespace testsupport
