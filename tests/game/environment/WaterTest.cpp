/*
 * Checks how water patches take their shape, their waves and their scrolling texture. In the first
 * frame a patch drops its vertices onto shaping slabs by raycast, and the slabs disappear
 * afterwards while mesh and collider keep the drape. From then on the patch works through its own
 * copy of the river's material, which carries the wave numbers and the texture offset. The helpers
 * build patches, slabs and a river; a test places them all before its first step, since the
 * draping happens then.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "content/ProjectLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Perlin.h"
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
        // Cells of 1 m put the vertices at -2, -1, 0, 1 and 2 m from the centre along each axis,
        // which the half-covered patch below counts on.
        auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::Grid(4.0f, 4.0f, 4, 4));
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>("Own"));
        // The collider starts with the flat vertices, so a draped collider in a test shows that
        // the water updated it.
        object.AddComponent<engine::MeshCollider>().SetMesh(mesh->positions, mesh->indices);
        return object.AddComponent<Water>();
    }

    // A shaping slab 1 m thick, wider than a patch, its top at `top`.
    static GameObject& ShapingSlab(const Vector3& top, int layer = content::kMeshModifierLayer) {
        GameObject& slab = GameObject::Create("Shape");
        slab.SetLayer(layer);
        // The box is centred on its object, so the centre goes half the thickness below the top: a
        // top at -3 needs a centre at -3.5.
        slab.transform().SetPosition(top - Vector3(0, 0.5f, 0));
        slab.AddComponent<engine::BoxCollider>().SetSize({6, 1, 6});
        // This component marks the slab as a shaping object, and objects carrying it are gone
        // after the first frame.
        slab.AddComponent<RiverMeshModifier>();
        return slab;
    }

    // Mesh positions are local to the patch. Heights are compared in the world, where a flat patch
    // placed at y = 2 has its vertices at 2.
    static std::vector<Vector3> WorldVertices(const Water& water) {
        std::vector<Vector3> world;
        for (const Vector3& vertex : water.GetComponent<engine::MeshFilter>()->sharedMesh()->positions) {
            world.push_back(water.transform().TransformPoint(vertex));
        }
        return world;
    }

    // Waters take their material from the river, so a test that leaves this out gets the warning
    // about a missing river material.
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
    // The patches lie at y = 2, so the rays run from y = 12 down to y = -8. A top at -9.9 stands
    // at y = -7.9 and is just hit; one at -25 stands at -23 and is missed. A top at 12 stands at y
    // = 14 and the slab reaches down to 13, wholly above the start of the rays.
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
        // 20 m between patches keeps each 6 m slab under its own patch only.
        const Vector3 at{static_cast<float>(i) * 20.0f, 2.0f, 0.0f};
        waters.push_back(&WaterPatch(at));
        // The last case gets no slab at all, so its rays meet nothing.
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
    // The slab must outlive the step in which the water casts its rays, and so it is still found
    // here and gone one step later.
    EXPECT_EQ(engine::Object::FindObjectsOfType<RiverMeshModifier>().size(), 1u);
    Steps(1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<RiverMeshModifier>().empty());
    // With the slab gone, casting the rays again would find nothing, so the vertices have to hold
    // the height they were given.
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
    // A slab still present could catch the rays below in place of the water.
    ASSERT_FALSE(shape) << "the shaping object is gone";
    const auto colliders = water.gameObject().GetComponents<engine::MeshCollider>();
    // The existing collider is reshaped; a second one beside it would leave the old flat surface
    // in the way.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->vertices(), water.GetComponent<engine::MeshFilter>()->sharedMesh()->positions);
    // Each ray falls between two columns of equal height: -1.5 between the draped ones at -2 and
    // -1, and 1.5 between the untouched ones at 1 and 2.
    for (const auto& [x, height] : {std::pair{-1.5f, -1.0f}, std::pair{1.5f, 1.0f}}) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({x, 10, 0.5f}, Vector3::down, hit, 20.0f));
        EXPECT_EQ(hit.collider, colliders[0]);
        EXPECT_NEAR(hit.point.y, height, 1e-3f) << x;
    }
}

// The kayak floats on flat water at 0; patches lie 3 m under it, out of its
// way. Near the kayak or far from it, the water's own material carries the
// river's wave at the present time for the vertex shader, and its mesh and
// collider keep the draped shape: no vertex is computed on the CPU.
TEST_F(WaterTest, WaterNearAndFarHandsTheRiversWaveToItsMaterialAndKeepsItsMesh) {
    testsupport::RiverScene::RiverBed(0.0f);
    River& river = RiverWithMaterial();
    river.m_perlinScale = 0.4f;
    river.m_waveSpeed = -1.5f;
    river.m_waveHeight = 0.8f;
    SpawnKayak();
    const float gaps[] = {0.0f, 27.0f, 33.0f, 200.0f};
    std::vector<Water*> waters;
    for (const float gap : gaps) {
        // A gap is measured to the near edge of the patch, so half its width is added: a gap of 27
        // puts the centre at 29. The gap of 0 puts the patch right under the kayak.
        waters.push_back(&WaterPatch({gap > 0.0f ? gap + 2.0f : 0.0f, -3.0f, 0.0f}));
    }
    Steps(30);
    // There are no slabs here, so the draped shape is the grid as built.
    const std::vector<Vector3> flat = engine::MeshBuilder::Grid(4.0f, 4.0f, 4, 4).positions;
    for (size_t i = 0; i < std::size(gaps); ++i) {
        const Water& water = *waters[i];
        const engine::Mesh& mesh = *water.GetComponent<engine::MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh.positions, flat) << gaps[i];
        for (const Vector3& normal : mesh.normals) {
            EXPECT_NEAR(normal.y, 1.0f, 1e-6f) << gaps[i];
        }
        EXPECT_EQ(water.GetComponent<engine::MeshCollider>()->vertices(), flat)
            << "the collider stays draped";
        const engine::Material& material = *water.GetComponent<engine::MeshRenderer>()->material();
        EXPECT_TRUE(material.IsKeywordEnabled("WAVES")) << gaps[i];
        EXPECT_EQ(material.waves.noiseScale, 0.4f);
        EXPECT_EQ(material.waves.speed, -1.5f);
        EXPECT_EQ(material.waves.height, 0.8f);
        EXPECT_EQ(material.waves.sideways, 0.5f);
        // After 30 steps the time equals the present one, so the water has to hand it over anew as
        // time passes, not just once at the start.
        EXPECT_EQ(material.waves.time, engine::Time::timeSinceLevelLoad());
    }
    EXPECT_FALSE(river.m_riverMaterial->IsKeywordEnabled("WAVES")) << "each water changes its own copy";
}

// The shader's swell of a point with the material's numbers is the river's own.
TEST_F(WaterTest, TheRiversDrawnWaveDescribesItsWaterPosition) {
    River& river = RiverWithMaterial();
    // 17 frames of 0.02 s bring the time to about 0.34 s, so that the terms with time in them take
    // part in the comparison.
    Frames(17, 0.02f);
    const engine::Material::Waves waves = river.DrawnWaves();
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(3.7f, 1.0f, -12.2f), Vector3(-40, -2, 95.5f)}) {
        // The wave is written out here a second time: a change to the river's formula has to be
        // made here and in the shader too. Along x the noise is sampled at half the scale and 0.3
        // of the speed, along z at the full values.
        const float u = 0.5f * waves.noiseScale * point.x + 0.3f * waves.speed * waves.time;
        const float v = waves.noiseScale * point.z + waves.speed * waves.time;
        // Taking 0.5 off lets the swell go both ways. With a height of 0.8, a noise of 0.75 gives
        // 0.2: the point rises by 0.2 and, with a sideways factor of 0.5, shifts by 0.1 in x and
        // z.
        const float n = (engine::Perlin::Noise(u, v) - 0.5f) * waves.height;
        const Vector3 drawn{point.x + waves.sideways * n, point.y + n, point.z + waves.sideways * n};
        EXPECT_EQ(drawn, river.GetWaterPosition(point));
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
    // Ten frames of 0.02 s make 0.2 s: 0.1 + 0.5 × 0.2 = 0.2 in x, and 0.2 - 0.25 × 0.2 = 0.15 in
    // y. The copy starts from the river's offset, not from zero.
    EXPECT_NEAR(material->textureOffset.x, 0.2f, 1e-5f);
    EXPECT_NEAR(material->textureOffset.y, 0.15f, 1e-5f);
    EXPECT_EQ(river.m_riverMaterial->textureOffset, engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(still.GetComponent<engine::MeshRenderer>()->material()->textureOffset,
              engine::Vector2(0.1f, 0.2f));
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.02f);
    // The time scale is global, so it is put back before the check.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(material->textureOffset.x, 0.2f, 1e-5f) << "scrolls in game time";
}

TEST_F(WaterTest, WaterWithoutARiverMaterialKeepsItsOwnAndSaysSo) {
    engine::LogCapture log;
    Water& water = WaterPatch({0, 0, 0});
    water.m_moveSpeed = {1.0f, 0.0f};
    // Scrolling goes on with the patch's own material: 5 × 0.02 s at speed 1 moves it by 0.1.
    Frames(5, 0.02f);
    EXPECT_TRUE(log.Contains("found no river material", engine::LogLevel::Warning));
    const auto& material = water.GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->name(), "Own");
    EXPECT_NEAR(material->textureOffset.x, 0.1f, 1e-5f);
}

}  // namespace
