#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "content/ProjectLayers.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelSet.h"
#include "content/levels/RiverBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using engine::GameObject;
using engine::Vector3;

// The dropped kayaks pass through one another, so each lands as if alone.
constexpr int kDropLayer = 30;
constexpr float kGridSpacing = 10.0f;  // metres between drops, across the level's bounds
// Metres above the ground or water under the drop: higher than any burst in
// a level throws the kayak.
constexpr float kDropHeight = 3.0f;
constexpr int kSettleSteps = 250;  // 5 seconds
constexpr float kOnWater = 1.0f;   // metres from the water's surface
constexpr float kResting = 0.5f;   // metres per second

const content::LevelSet& ShippedLevels() {
    static const content::LevelSet levels = content::LevelSet::Load(content::LevelSet::DefaultFolder());
    return levels;
}

// What a kayak can stand on: everything solid but the water and the others.
uint32_t GroundMask() {
    uint32_t mask = engine::Physics::kAllLayers;
    for (int layer : {content::kRiverLayer, content::kWaterLayer, content::kMeshModifierLayer, kDropLayer}) {
        mask &= ~(1u << layer);
    }
    return mask;
}

struct Drop {
    Vector3 from;
    const engine::Rigidbody* body;
};

class KayakDrop : public testsupport::KayakFixture, public ::testing::WithParamInterface<int> {
protected:
    KayakDrop() { engine::Physics::IgnoreLayerCollision(kDropLayer, kDropLayer); }
    ~KayakDrop() override { engine::Physics::IgnoreLayerCollision(kDropLayer, kDropLayer, false); }

    static const LevelDescription& Level() {
        const int index = GetParam();
        return index == 0 ? *ShippedLevels().tutorial
                          : ShippedLevels().levels.at(static_cast<size_t>(index - 1));
    }

    // The kayak's floating body as the prefab makes it (mass, drag, hull,
    // the bow and stern points that pull it down out of the water), without
    // the paddler.
    static const engine::Rigidbody& DropCopyOf(const Player& kayak, const Vector3& at) {
        GameObject& copy = GameObject::Create("DroppedKayak");
        copy.SetLayer(kDropLayer);
        copy.transform().SetPosition(at);
        auto& body = copy.AddComponent<engine::Rigidbody>();
        body.SetMass(kayak.RB->mass());
        body.SetDrag(kayak.RB->drag());
        body.SetAngularDrag(kayak.RB->angularDrag());
        copy.AddComponent<engine::BoxCollider>().SetSize(kayak.GetComponent<engine::BoxCollider>()->size());
        auto& floating = copy.AddComponent<FloatingObject>();
        const FloatingObject& original = *kayak.Floating;
        for (auto [from, to] : {std::pair{&original.m_frontMassPoint, &floating.m_frontMassPoint},
                                std::pair{&original.m_backMassPoint, &floating.m_backMassPoint}}) {
            GameObject& point = GameObject::Create("MassPoint", copy.transform());
            point.transform().SetLocalPosition(kayak.transform().InverseTransformPoint((*from)->position()));
            *to = point.transform();
        }
        return body;
    }

    // On the water, or still with ground under its middle, bow or stern (a
    // kayak can come to rest across a step in the land).
    static bool OnWaterOrResting(const engine::Rigidbody& body) {
        const Vector3 at = body.transform().position();
        const float water = River::GetWaterLevel(at);
        if (water < River::kNoRiverLevel && std::abs(at.y - water) < kOnWater) {
            return true;
        }
        const FloatingObject& floating = *body.GetComponent<FloatingObject>();
        const auto groundUnder = [](const Vector3& point) {
            engine::RaycastHit below;
            return engine::Physics::Raycast(point + Vector3::up * 0.5f, Vector3::down, below, 1.5f,
                                            GroundMask());
        };
        return body.velocity().Magnitude() < kResting &&
               (groundUnder(at) || groundUnder(floating.m_frontMassPoint->position()) ||
                groundUnder(floating.m_backMassPoint->position()));
    }
};

// Wherever a burst throws the kayak, it comes down on the water or on land
// and stays there; nothing in a level lets it fall out of the world.
TEST_P(KayakDrop, EveryDroppedKayakEndsOnTheWaterOrOnTheGround) {
    engine::LogCapture log;
    content::LevelBuilder::Build(Level());
    Steps(2);
    const engine::Bounds bounds = content::RiverBuilder::LevelBounds(Level().centreLine);
    std::vector<Drop> drops;
    for (float x = bounds.min.x; x <= bounds.max.x; x += kGridSpacing) {
        for (float z = bounds.min.z; z <= bounds.max.z; z += kGridSpacing) {
            engine::RaycastHit under;
            ASSERT_TRUE(engine::Physics::Raycast({x, bounds.max.y, z}, Vector3::down, under, bounds.size().y,
                                                 GroundMask() | (1u << content::kRiverLayer)))
                << "nothing under " << x << ", " << z;
            const Vector3 from{x, under.point.y + kDropHeight, z};
            drops.push_back({from, &DropCopyOf(*Player::Instance(), from)});
        }
    }
    Steps(kSettleSteps);
    std::ostringstream lost;
    int failures = 0;
    for (const Drop& drop : drops) {
        const Vector3 at = drop.body->transform().position();
        if (!OnWaterOrResting(*drop.body) || at.y < bounds.min.y) {
            ++failures;
            lost << "dropped at " << drop.from.x << ", " << drop.from.z << ": at " << at.x << ", " << at.y
                 << ", " << at.z << " moving " << drop.body->velocity().Magnitude() << " m/s\n";
        }
    }
    EXPECT_EQ(failures, 0) << "of " << drops.size() << " drops\n" << lost.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, KayakDrop, ::testing::Range(0, 16));

}  // namespace
