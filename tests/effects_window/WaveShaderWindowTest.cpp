/*
 * Renders one stretch of water three times from a fixed camera: moved by the vertex shader, moved
 * on the CPU, and left flat. MakeSurface builds the three alike, DrawWithTheShader and
 * MoveOnTheCpu alter one each, and Shoot photographs them in turn. The pictures are then compared
 * by counting pixels. The shader's wave settings and the CPU's positions must be taken with no
 * frame stepped between them, or they would show different moments of the river.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/kayak/River.h"
#include "tests/support/WindowFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The river's waves as the vertex shader draws them beside the same waves
// computed on the CPU (every vertex moved by River::GetWaterPosition, normals
// from the moved mesh): a stretch of water, lit low from the side, with a
// red boost marker 5 cm above it, seen from a kayak's camera.
class WaveShaderWindowTest : public ::testing::Test, protected testsupport::WindowFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr float kMarkerLift = 0.05f;

    void SetUp() override {
        // Without a display the skip returns from SetUp at once and the test body does not run.
        if (!OpenWindow(kWidth, kHeight, "Kayak wave shader test")) {
            GTEST_SKIP() << "no display: " << skipReason();
        }
        m_width = kWidth;
        m_height = kHeight;
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetPosition({0.0f, 4.0f, -8.0f});
        eye.transform().SetRotation(engine::Quaternion::Euler(25.0f, 0.0f, 0.0f));
        eye.AddComponent<engine::Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetRotation(engine::Quaternion::Euler(35.0f, 60.0f, 0.0f));
        sun.AddComponent<engine::Light>();
        m_river = &GameObject::Create("River").AddComponent<River>();
        StepFrames(40);  // the waves some way into their pattern
    }

    // GoogleTest also calls this after a skip in SetUp, so CloseWindow is reached even when no
    // window was opened.
    void TearDown() override { CloseWindow(); }

    // The water and its marker, flat, drawn with `keyword` ("" for none).
    struct Surface {
        // The mesh pointers do not own anything; they are valid while the surface's objects exist.
        engine::Mesh* water;
        engine::Mesh* marker;
        std::shared_ptr<engine::Material> waterLook;
        std::shared_ptr<engine::Material> markerLook;
        GameObject* root;
    };

    static Surface MakeSurface(const std::string& name) {
        Surface surface{};
        surface.root = &GameObject::Create(name);
        surface.waterLook =
            std::make_shared<engine::Material>("Water", engine::Color{0.25f, 0.55f, 0.8f, 1.0f});
        surface.markerLook =
            std::make_shared<engine::Material>("Marker", engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        // Unlit, the marker keeps its pure red whatever the slope and the sun, which CountRed
        // depends on.
        surface.markerLook->EnableKeyword("UNLIT");
        // The positions given here and for the marker are repeated in the test's call to
        // MoveOnTheCpu; change them together, or the CPU copy samples the river at the wrong
        // place.
        surface.water = &Add(*surface.root, "Water", engine::MeshBuilder::Grid(24.0f, 24.0f, 48, 48),
                             {0, 0, 6}, surface.waterLook);
        surface.marker = &Add(*surface.root, "Marker", engine::MeshBuilder::Grid(1.5f, 4.0f, 2, 4),
                              {0.5f, kMarkerLift, 2.0f}, surface.markerLook);
        return surface;
    }

    static engine::Mesh& Add(GameObject& root, const char* name, engine::Mesh mesh, const Vector3& at,
                             std::shared_ptr<engine::Material> look) {
        GameObject& object = GameObject::Create(name, root.transform());
        object.transform().SetPosition(at);
        auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(shared);
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(look));
        // The local shared pointer ends here, so the returned reference relies on the MeshFilter
        // holding the mesh.
        return *shared;
    }

    // As the old CPU path did: the water's vertices moved whole, the marker's lifted only.
    void MoveOnTheCpu(const Surface& surface, const Vector3& waterAt, const Vector3& markerAt) const {
        for (Vector3& vertex : surface.water->positions) {
            // The river works in world space: the object's position is added for the lookup and
            // taken off again. This is enough because the objects are only moved, never turned or
            // scaled.
            vertex = m_river->GetWaterPosition(vertex + waterAt) - waterAt;
        }
        // The lighting needs normals that fit the moved surface, so this comes after the loop.
        surface.water->RecalculateNormals();
        for (Vector3& vertex : surface.marker->positions) {
            // Only the height is taken, so the marker keeps its outline while it rides the waves.
            vertex.y = m_river->GetWaterPosition(vertex + markerAt).y - markerAt.y;
        }
        surface.marker->MarkChanged();
    }

    void DrawWithTheShader(const Surface& surface, const engine::Material::Waves& waves) const {
        surface.waterLook->EnableKeyword("WAVES");
        surface.waterLook->waves = waves;
        surface.markerLook->EnableKeyword("WAVES");
        surface.markerLook->waves = waves;
        // Must follow the copy of waves, which would overwrite it. With no sideways motion the
        // shader moves the marker as MoveOnTheCpu does, in height only.
        surface.markerLook->waves.sideways = 0.0f;
    }

    // Each shown alone in turn, read back.
    std::vector<testsupport::Picture> Shoot(const std::vector<Surface>& surfaces, const std::string& prefix) {
        std::vector<testsupport::Picture> pictures;
        for (size_t i = 0; i < surfaces.size(); ++i) {
            for (size_t j = 0; j < surfaces.size(); ++j) {
                // The surfaces share the same place, so exactly one may be active per picture.
                // Picture i belongs to surface i, and its screenshot carries the same number.
                surfaces[j].root->SetActive(i == j);
            }
            RenderFrames(1);
            KeepScreenshotAs(prefix + std::to_string(i) + ".png");
            pictures.push_back(frame());
        }
        return pictures;
    }

    // Counts the pixels whose colours are not within tolerance of each other; 0 means the pictures
    // match throughout.
    static int CountDiffering(const testsupport::Picture& a, const testsupport::Picture& b, int tolerance) {
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto fx = static_cast<float>(x);
                const auto fy = static_cast<float>(y);
                differing += testsupport::Near(a.At(fx, fy), b.At(fx, fy), tolerance) ? 0 : 1;
            }
        }
        return differing;
    }

    static int CountRed(const testsupport::Picture& picture) {
        return picture.Count(0.0f, 0.0f, kWidth, kHeight,
                             [](const testsupport::Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; });
    }

    River* m_river = nullptr;
};

TEST_F(WaveShaderWindowTest, TheShaderDrawsTheWavesTheCpuComputesAndTheMarkerStaysAboveThem) {
    const Surface gpu = MakeSurface("Gpu");
    const Surface cpu = MakeSurface("Cpu");
    const Surface flat = MakeSurface("Flat");
    // A copy of the wave state, so frames rendered later by Shoot do not change what the shader
    // surface draws.
    const engine::Material::Waves waves = m_river->DrawnWaves();
    DrawWithTheShader(gpu, waves);
    MoveOnTheCpu(cpu, {0, 0, 6}, {0.5f, kMarkerLift, 2.0f});
    const std::vector<testsupport::Picture> shots = Shoot({gpu, cpu, flat}, "waves-");
    const int pixels = kWidth * kHeight;
    // Of 57600 pixels more than 11520 must differ from flat water. Without this, the next check
    // could pass with both surfaces still flat.
    EXPECT_GT(CountDiffering(shots[0], shots[2], 10), pixels / 5) << "the waves show";
    // Only the normals' sampling differs: a metre either way against the mesh's faces.
    EXPECT_LT(CountDiffering(shots[0], shots[1], 12), pixels / 50) << "the same waves";
    const int redOnGpu = CountRed(shots[0]);
    const int redOnCpu = CountRed(shots[1]);
    // Guards the comparison below, which would also hold if neither picture had any red.
    EXPECT_GT(redOnCpu, 200) << "the marker is in view";
    // The division is in whole pixels: 1000 red pixels on the CPU side allow 20 either way.
    EXPECT_NEAR(redOnGpu, redOnCpu, redOnCpu / 50) << "no crest covers more of the marker than before";
}

}  // namespace
