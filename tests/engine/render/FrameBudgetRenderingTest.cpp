#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/render/FrameStatsOverlay.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using testsupport::Near;
using testsupport::Rgb;

// A one-pixel white column over the scene, as the interface draws.
class Hairline final : public engine::OverlaySource {
public:
    static constexpr float kX = 100.0f;

    void BuildOverlay(engine::DrawList2D& list) override {
        engine::Quad2D quad;
        quad.rect = {kX, 20.0f, 1.0f, 140.0f};
        quad.color = {1.0f, 1.0f, 1.0f, 1.0f};
        list.Add(quad);
    }
};

class FrameBudgetRenderingTest : public testsupport::RenderFixture {
protected:
    void TearDown() override {
        renderer->countFragments = false;
        RenderFixture::TearDown();
    }

    // A full-screen pass that changes nothing, as a level's grading has.
    static void Graded(engine::Camera& camera) {
        camera.postProcessMaterial = std::make_shared<engine::Material>("Grading");
    }

    double SceneFragmentsPerPixel() const {
        return static_cast<double>(renderer->fragmentsLastFrame().scene) /
               (static_cast<double>(kWidth) * kHeight);
    }

    // A wall that fills the whole view, and a small box in front of it.
    std::vector<engine::GameObject*> MakeWallAndBox(bool wallFirst) {
        const auto wall = [] {
            return &MakeBox({0.0f, 0.0f, 20.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}), {80.0f, 80.0f, 1.0f});
        };
        const auto box = [] {
            return &MakeBox({0.0f, 0.0f, 5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {2.0f, 2.0f, 2.0f});
        };
        if (wallFirst) {
            engine::GameObject* first = wall();
            return {first, box()};
        }
        engine::GameObject* first = box();
        return {first, wall()};
    }
};

// The scene's fragments fall with the square of the scale; the picture
// still fills the window, the box still in its middle and the corners clear.
TEST_F(FrameBudgetRenderingTest, RenderScaleDrawsTheSceneAtItsShareOfTheWindowAndScalesItUpToTheWhole) {
    Graded(MakeCamera(Vector3::zero, {0.2f, 0.4f, 0.6f, 1.0f}));
    MakeBox({0.0f, 0.0f, 5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {2.0f, 2.0f, 2.0f});
    renderer->countFragments = true;
    RenderFrames();
    const double fullScale = SceneFragmentsPerPixel();
    ASSERT_GT(fullScale, 0.1);

    for (const float scale : {1.0f, 0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer->SetRenderScale(scale);
        RenderFrames();
        EXPECT_NEAR(SceneFragmentsPerPixel() / fullScale, scale * scale, 0.03);
        EXPECT_EQ(m_width, kWidth);
        EXPECT_TRUE(Near(Centre(), {255, 0, 0}));
        EXPECT_TRUE(Near(PixelAt(1, 1), {51, 102, 153}));
        EXPECT_TRUE(Near(PixelAt(kWidth - 2, kHeight - 2), {51, 102, 153}));
    }
}

// Without a full-screen pass to fold the scale-up into, a camera draws
// straight onto the screen at its full size.
TEST_F(FrameBudgetRenderingTest, CameraWithoutAFullScreenPassDrawsAtFullSize) {
    MakeCamera();
    MakeBox({0.0f, 0.0f, 5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {2.0f, 2.0f, 2.0f});
    renderer->countFragments = true;
    RenderFrames();
    const double fullScale = SceneFragmentsPerPixel();

    renderer->SetRenderScale(0.5f);
    RenderFrames();

    EXPECT_DOUBLE_EQ(SceneFragmentsPerPixel(), fullScale);
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1);
}

TEST_F(FrameBudgetRenderingTest, RenderScaleStaysWithinItsRange) {
    for (const auto& [asked, kept] :
         {std::pair{0.1f, engine::Renderer::kMinRenderScale}, {0.75f, 0.75f}, {2.0f, 1.0f}}) {
        renderer->SetRenderScale(asked);
        EXPECT_FLOAT_EQ(renderer->renderScale(), kept) << asked;
    }
}

// The interface is drawn at the window's size whatever the scene's scale:
// a one-pixel line stays one pixel wide and sharp.
TEST_F(FrameBudgetRenderingTest, InterfaceStaysSharpAtAReducedRenderScale) {
    Graded(MakeCamera());
    MakeBox({0.0f, 0.0f, 5.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}), {20.0f, 20.0f, 1.0f});
    Hairline line;
    renderer->AddOverlay(line);
    renderer->SetRenderScale(0.5f);

    RenderFrames();

    const int x = static_cast<int>(Hairline::kX);
    EXPECT_TRUE(Near(PixelAt(x, 90), Rgb{255, 255, 255}, 2));
    EXPECT_TRUE(Near(PixelAt(x - 1, 90), Rgb{0, 0, 255}, 2));
    EXPECT_TRUE(Near(PixelAt(x + 1, 90), Rgb{0, 0, 255}, 2));
    renderer->RemoveOverlay(line);
}

// Whatever order the objects were made in, the near box is drawn first and
// the wall's pixels behind it are never shaded: about one fragment a pixel.
TEST_F(FrameBudgetRenderingTest, NearerOpaqueMeshDrawsFirstSoThePixelsBehindItAreNotShaded) {
    MakeCamera();
    renderer->countFragments = true;
    for (const bool wallFirst : {true, false}) {
        SCOPED_TRACE(wallFirst ? "wall made first" : "box made first");
        const std::vector<engine::GameObject*> objects = MakeWallAndBox(wallFirst);

        RenderFrames();

        EXPECT_NEAR(SceneFragmentsPerPixel(), 1.0, 0.01);
        EXPECT_TRUE(Near(Centre(), {255, 0, 0}));
        EXPECT_TRUE(Near(PixelAt(2, 2), {0, 0, 255}));
        for (engine::GameObject* object : objects) {
            engine::Object::Destroy(*object);
        }
        StepFrames(1);
    }
}

// Past the fog's end a fogged mesh would be the fog's colour on the fog's
// colour: it is left out. A mesh that ignores the fog (the sky) is not.
TEST_F(FrameBudgetRenderingTest, FoggedMeshWhollyBeyondTheFogsEndIsNotDrawn) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = {0.2f, 0.4f, 0.6f, 1.0f};
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 50.0f;
    MakeCamera(Vector3::zero, settings.fogColor);
    auto material = Unlit({1.0f, 1.0f, 1.0f, 1.0f});
    engine::GameObject& box = MakeBox({0.0f, 0.0f, 80.0f}, material, {4.0f, 4.0f, 1.0f});

    struct Case {
        const char* what;
        bool fog;
        bool fogOff;
        float z;
        int drawCalls;
    };
    for (const Case& c :
         {Case{"beyond the fog", true, false, 80.0f, 0}, Case{"reaching into the fog", true, false, 49.0f, 1},
          Case{"ignoring the fog", true, true, 80.0f, 1}, Case{"no fog", false, false, 80.0f, 1}}) {
        SCOPED_TRACE(c.what);
        settings.fog = c.fog;
        c.fogOff ? material->EnableKeyword("FOG_OFF") : material->DisableKeyword("FOG_OFF");
        box.transform().SetPosition({0.0f, 0.0f, c.z});
        RenderFrames();
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.drawCalls);
    }
}

// F3 shows the frame overlay in the top left corner: the frames' bars,
// green within the budget and red over it; F3 again hides it.
TEST_F(FrameBudgetRenderingTest, FrameOverlayShowsTheFramesAgainstTheBudgetAndF3TogglesIt) {
    MakeCamera(Vector3::zero, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::FrameStats stats(engine::FrameStatsOverlay::kGraphFrames);
    for (int frame = 0; frame < engine::FrameStatsOverlay::kGraphFrames; ++frame) {
        engine::FrameTimes times;
        times.frame = frame % 2 == 0 ? 10.0 : 30.0;
        stats.Add(times);
    }
    engine::FrameStatsOverlay overlay(stats, *renderer);
    renderer->AddOverlay(overlay);
    const auto barPixels = [&](auto colour) {
        return Count(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), colour);
    };
    const auto green = [](const Rgb& c) {
        return c.g > 150 && c.r < 120;
    };
    const auto red = [](const Rgb& c) {
        return c.r > 150 && c.g < 120;
    };

    for (const bool shown : {true, false}) {
        engine::Input::SetKey(engine::KeyCode::F3, true);
        StepFrames(1);
        engine::Input::SetKey(engine::KeyCode::F3, false);
        RenderFrames();
        EXPECT_EQ(overlay.visible(), shown);
        EXPECT_EQ(barPixels(green) > 0, shown);
        EXPECT_EQ(barPixels(red) > 0, shown);
    }
    renderer->RemoveOverlay(overlay);
}

}  // namespace
