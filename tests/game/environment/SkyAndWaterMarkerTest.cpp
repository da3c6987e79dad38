#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/Sky.h"
#include "game/environment/WaterMarker.h"
#include "game/kayak/River.h"
#include "tests/game/kayak/WaterFixture.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The kayak floats on flat water at 0 over a river bed; the river's waves
// are what the markers ride; the sky follows the kayak.
class SkyAndWaterMarkerTest : public testsupport::KayakFixture {
protected:
    SkyAndWaterMarkerTest() {
        testsupport::RiverScene::RiverBed(0.0f);
        GameObject::Create("River").AddComponent<River>();
        SpawnKayak();
    }

    // A 3 × 4 m marker, 2 × 4 cells, at `at`.
    static WaterMarker& Marker(const Vector3& at) {
        GameObject& object = GameObject::Create("Marker");
        object.transform().SetPosition(at);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Grid(3.0f, 4.0f, 2, 4)));
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>("Marker"));
        return object.AddComponent<WaterMarker>();
    }
};

// Near the kayak or far from it, the marker's material lifts its vertices by
// the river's wave and moves none of them sideways, so each keeps its height
// above the wave under it and the marker its outline; its mesh stays as built.
TEST_F(SkyAndWaterMarkerTest, AMarkerHandsTheRiversWaveWithoutTheSidewaysShiftToItsMaterial) {
    const float distances[] = {4.0f, 29.0f, 31.0f, 150.0f};
    std::vector<WaterMarker*> markers;
    for (const float x : distances) {
        markers.push_back(&Marker({x, 0.0f, 0.0f}));
    }
    Steps(20);
    const std::vector<Vector3> flat = engine::MeshBuilder::Grid(3.0f, 4.0f, 2, 4).positions;
    const engine::Material::Waves river = River::Instance()->DrawnWaves();
    for (size_t i = 0; i < std::size(distances); ++i) {
        const WaterMarker& marker = *markers[i];
        EXPECT_EQ(marker.GetComponent<engine::MeshFilter>()->sharedMesh()->positions, flat);
        const engine::Material& material = *marker.GetComponent<engine::MeshRenderer>()->material();
        EXPECT_TRUE(material.IsKeywordEnabled("WAVES")) << distances[i];
        EXPECT_EQ(material.waves.noiseScale, river.noiseScale);
        EXPECT_EQ(material.waves.speed, river.speed);
        EXPECT_EQ(material.waves.height, river.height);
        EXPECT_EQ(material.waves.time, river.time);
        EXPECT_EQ(material.waves.sideways, 0.0f);
    }
}

TEST_F(SkyAndWaterMarkerTest, TheTextureScrollsInGameTime) {
    WaterMarker& marker = Marker({100.0f, 0.0f, 0.0f});
    marker.m_scrollSpeed = {0.0f, -1.5f};
    Steps(10);
    EXPECT_NEAR(marker.GetComponent<engine::MeshRenderer>()->material()->textureOffset.y, -0.3f, 1e-5f);
}

TEST_F(SkyAndWaterMarkerTest, AMarkerWithoutAMeshSaysSoAndStaysOff) {
    engine::LogCapture log;
    WaterMarker& bare = GameObject::Create("Bare").AddComponent<WaterMarker>();
    Steps(2);
    EXPECT_TRUE(log.Contains("needs a mesh filter and a mesh renderer", engine::LogLevel::Error));
    EXPECT_FALSE(bare.enabled());
}

// The dome's centre keeps its height above the kayak while the kayak bobs
// on the waves and is thrown up.
TEST_F(SkyAndWaterMarkerTest, TheSkyTravelsWithTheKayakAtItsHeightAbove) {
    GameObject& dome = GameObject::Create("Sky");
    dome.AddComponent<engine::MeshFilter>().SetSharedMesh(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Sphere(50.0f, 8, 4)));
    auto& renderer = dome.AddComponent<engine::MeshRenderer>();
    renderer.SetMaterial(std::make_shared<engine::Material>("Sky"));
    renderer.SetEnabled(false);
    dome.AddComponent<Sky>().m_heightOffset = 2.5f;
    const engine::Quaternion rotation = dome.transform().rotation();
    Race();
    Steps(1);
    EXPECT_TRUE(renderer.enabled());
    float highest = 0.0f;
    for (int check = 0; check < 4; ++check) {
        if (check == 2) {
            Body().SetVelocity({1.0f, 12.0f, 3.0f});
        }
        Steps(15);
        const Vector3 kayak = Player::Instance()->transform().position();
        EXPECT_NEAR(Vector3::Distance(dome.transform().position(), kayak + Vector3(0.0f, 2.5f, 0.0f)), 0.0f,
                    1e-4f);
        highest = std::max(highest, dome.transform().position().y);
    }
    EXPECT_GT(highest, 4.0f) << "the throw lifted the dome with the kayak";
    EXPECT_EQ(dome.transform().rotation(), rotation);
}

}  // namespace
