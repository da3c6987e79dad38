#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ProjectLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/RiverMeshModifier.h"
#include "game/environment/Water.h"
#include "game/kayak/River.h"
#include "tests/game/kayak/WaterFixture.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class WaterTest : public testsupport::KayakFixture {
protected:
    // A flat 4 m square of water, 4 × 4 cells, centred on `at`.
    static Water& WaterPatch(const Vector3& at) {
        GameObject& object = GameObject::Create("Water");
        object.transform().SetPosition(at);
        auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::Grid(4.0f, 4.0f, 4, 4));
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>("Own"));
        object.AddComponent<engine::MeshCollider>().SetMesh(mesh->positions, mesh->indices);
        return object.AddComponent<Water>();
    }

    // A shaping slab 1 m thick, wider than a patch, its top at `top`.
    static GameObject& ShapingSlab(const Vector3& top, int layer = content::kMeshModifierLayer) {
        GameObject& slab = GameObject::Create("Shape");
        slab.SetLayer(layer);
        slab.transform().SetPosition(top - Vector3(0, 0.5f, 0));
        slab.AddComponent<engine::BoxCollider>().SetSize({6, 1, 6});
        slab.AddComponent<RiverMeshModifier>();
        return slab;
    }

    static std::vector<Vector3> WorldVertices(const Water& water) {
        std::vector<Vector3> world;
        for (const Vector3& vertex : water.GetComponent<engine::MeshFilter>()->sharedMesh()->positions) {
            world.push_back(water.transform().TransformPoint(vertex));
        }
        return world;
    }

    static River& RiverWithMaterial() {
        River& river = GameObject::Create("River").AddComponent<River>();
        river.m_riverMaterial = std::make_shared<engine::Material>("River");
        return river;
    }
};

// Rays start 10 m above each vertex and reach 20 m down, on the shaping layer only.
TEST_F(WaterTest, EachVertexMovesOntoTheShapeUnderItWithinTheRayOrKeepsItsHeight) {
    struct Case {
        const char* what;
        float shapeTop;  // relative to the water; none below -100
        int layer;
        float expectedHeight;
    };
    const Case cases[] = {
        {"a shape 5 m below", -5.0f, content::kMeshModifierLayer, -5.0f},
        {"a shape just within reach", -9.9f, content::kMeshModifierLayer, -9.9f},
        {"a shape 25 m below: out of reach", -25.0f, content::kMeshModifierLayer, 0.0f},
        {"a shape 4 m above", 4.0f, content::kMeshModifierLayer, 4.0f},
        {"a shape above the ray's start", 12.0f, content::kMeshModifierLayer, 0.0f},
        {"a collider on another layer", -5.0f, 0, 0.0f},
        {"no shape at all", -1000.0f, content::kMeshModifierLayer, 0.0f},
    };
    RiverWithMaterial();
    std::vector<Water*> waters;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 at{static_cast<float>(i) * 20.0f, 2.0f, 0.0f};
        waters.push_back(&WaterPatch(at));
        if (cases[i].shapeTop > -100.0f) {
            ShapingSlab(at + Vector3(0, cases[i].shapeTop, 0), cases[i].layer);
        }
    }
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (const Vector3& vertex : WorldVertices(*waters[i])) {
            EXPECT_NEAR(vertex.y, 2.0f + cases[i].expectedHeight, 1e-3f) << cases[i].what;
        }
    }
}

TEST_F(WaterTest, TheShapingObjectsAreGoneAfterTheFirstFrameAndTheDrapeStays) {
    RiverWithMaterial();
    Water& water = WaterPatch({0, 0, 0});
    ShapingSlab({0, -3, 0});
    Steps(1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<RiverMeshModifier>().size(), 1u);
    Steps(1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<RiverMeshModifier>().empty());
    Steps(10);
    for (const Vector3& vertex : WorldVertices(water)) {
        EXPECT_NEAR(vertex.y, -3.0f, 1e-3f);
    }
}

TEST_F(WaterTest, TheColliderTakesTheDrapedShape) {
    RiverWithMaterial();
    Water& water = WaterPatch({0, 1, 0});
    // Only the patch's left half lies over the shape.
    const engine::Ref<GameObject> shape = ShapingSlab({-3.01f, -1, 0});
    Steps(3);
    ASSERT_FALSE(shape) << "the shaping object is gone";
    const auto colliders = water.gameObject().GetComponents<engine::MeshCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->vertices(), water.GetComponent<engine::MeshFilter>()->sharedMesh()->positions);
    for (const auto& [x, height] : {std::pair{-1.5f, -1.0f}, std::pair{1.5f, 1.0f}}) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({x, 10, 0.5f}, Vector3::down, hit, 20.0f));
        EXPECT_EQ(hit.collider, colliders[0]);
        EXPECT_NEAR(hit.point.y, height, 1e-3f) << x;
    }
}

// The kayak floats on flat water at 0; patches lie 3 m under it, out of its way.
TEST_F(WaterTest, OnlyWaterWithin30MetresOfTheKayakRidesTheWaves) {
    testsupport::RiverScene::RiverBed(0.0f);
    River& river = RiverWithMaterial();
    SpawnKayak();
    struct Case {
        float gap;  // from the kayak to the nearest edge of the patch
        bool rides;
    };
    const Case cases[] = {{0.0f, true}, {27.0f, true}, {33.0f, false}, {200.0f, false}};
    std::vector<Water*> waters;
    for (const Case& c : cases) {
        waters.push_back(&WaterPatch({c.gap > 0.0f ? c.gap + 2.0f : 0.0f, -3.0f, 0.0f}));
    }
    Steps(30);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Water& water = *waters[i];
        const engine::Mesh& mesh = *water.GetComponent<engine::MeshFilter>()->sharedMesh();
        const std::vector<Vector3> flat = engine::MeshBuilder::Grid(4.0f, 4.0f, 4, 4).positions;
        bool moved = false;
        bool tilted = false;
        for (size_t v = 0; v < flat.size(); ++v) {
            moved = moved || mesh.positions[v] != flat[v];
            tilted = tilted || mesh.normals[v].y < 0.9999f;
            if (cases[i].rides) {
                const Vector3 expected = water.transform().InverseTransformPoint(
                    river.GetWaterPosition(water.transform().TransformPoint(flat[v])));
                EXPECT_NEAR(mesh.positions[v].y, expected.y, 1e-4f);
                EXPECT_NEAR(mesh.positions[v].x, expected.x, 1e-4f);
            }
        }
        EXPECT_EQ(moved, cases[i].rides) << cases[i].gap;
        EXPECT_EQ(tilted, cases[i].rides) << cases[i].gap;
        EXPECT_EQ(water.GetComponent<engine::MeshCollider>()->vertices(), flat)
            << "the collider stays draped";
    }
}

TEST_F(WaterTest, TheTextureScrollsByItsSpeedTimesTheFrameTimeOnTheWatersOwnCopy) {
    River& river = RiverWithMaterial();
    river.m_riverMaterial->textureOffset = {0.1f, 0.2f};
    Water& water = WaterPatch({0, 0, 0});
    water.m_moveSpeed = {0.5f, -0.25f};
    Water& still = WaterPatch({10, 0, 0});
    Frames(10, 0.02f);
    const auto& material = water.GetComponent<engine::MeshRenderer>()->material();
    ASSERT_NE(material, river.m_riverMaterial);
    EXPECT_NEAR(material->textureOffset.x, 0.2f, 1e-5f);
    EXPECT_NEAR(material->textureOffset.y, 0.15f, 1e-5f);
    EXPECT_EQ(river.m_riverMaterial->textureOffset, engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(still.GetComponent<engine::MeshRenderer>()->material()->textureOffset,
              engine::Vector2(0.1f, 0.2f));
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.02f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(material->textureOffset.x, 0.2f, 1e-5f) << "scrolls in game time";
}

TEST_F(WaterTest, WaterWithoutARiverMaterialKeepsItsOwnAndSaysSo) {
    engine::LogCapture log;
    Water& water = WaterPatch({0, 0, 0});
    water.m_moveSpeed = {1.0f, 0.0f};
    Frames(5, 0.02f);
    EXPECT_TRUE(log.Contains("found no river material", engine::LogLevel::Warning));
    const auto& material = water.GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->name(), "Own");
    EXPECT_NEAR(material->textureOffset.x, 0.1f, 1e-5f);
}

}  // namespace
