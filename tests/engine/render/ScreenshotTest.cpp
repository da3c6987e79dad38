/*
 * Checks that the last frame can be saved as a PNG, and that the engine runs without a window. The
 * first tests render through the fixture; the headless ones build a platform, then an engine on
 * top of it, and step one frame themselves. The platform is declared first so that it is destroyed
 * last.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PngScreenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::Near;

// A red square in the bottom left corner of the screen.
class CornerMark : public engine::OverlaySource {
public:
    void BuildOverlay(engine::DrawList2D& list) override {
        engine::Quad2D quad;
        quad.rect = {0.0f, 0.0f, 10.0f, 10.0f};
        quad.color = {1.0f, 0.0f, 0.0f, 1.0f};
        list.Add(quad);
    }
};

class ScreenshotTest : public testsupport::RenderFixture {};

TEST_F(ScreenshotTest, WritesTheLastFrameAsAPngTheRightWayUp) {
    MakeCamera(engine::Vector3::zero, {0.0f, 0.0f, 1.0f, 1.0f});
    CornerMark mark;
    renderer->AddOverlay(mark);
    testsupport::TempFolder folder;
    const std::filesystem::path file = folder.path() / "shot.png";

    RenderFrames();
    ASSERT_TRUE(renderer->SaveScreenshot(file));

    const testsupport::Picture image = testsupport::ReadPng(file);
    ASSERT_FALSE(image.empty()) << "no PNG read from " << file;
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
    // Image rows count from the top, so row 177 of 180 is screen row 2, inside the mark. An
    // upside-down file would show blue here and red at the top.
    EXPECT_TRUE(Near(image.At(2, kHeight - 3), {255, 0, 0})) << "the mark sits at the bottom of the image";
    EXPECT_TRUE(Near(image.At(2, 2), {0, 0, 255}));
}

TEST_F(ScreenshotTest, UnwritableFileIsReportedAndNothingCrashes) {
    MakeCamera();
    RenderFrames();
    // In place before the failing call, so that its message is captured.
    engine::LogCapture capture;

    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/shot.png"));

    EXPECT_TRUE(capture.Contains("Could not write the screenshot", engine::LogLevel::Error));
}

TEST(HeadlessParticlesTest, StepWithoutARenderer) {
    engine::HeadlessPlatform platform;
    engine::Engine engine;
    engine::InstallStandardModules(engine);
    auto& particles = engine::GameObject::Create("Splash").AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 100.0f;
    particles.Play();

    // At 100 particles a second, a step of 0.1 s is time enough for ten.
    engine.RunFrame(0.1f);

    EXPECT_FALSE(particles.particles().empty());
    // The standard modules install no renderer on this platform, so the particles were stepped
    // without one.
    EXPECT_EQ(engine::Renderer::Current(), nullptr);
}

TEST(HeadlessRendererTest, DrawsNothingAndWritesNoScreenshot) {
    engine::HeadlessPlatform platform;
    engine::Engine engine;
    engine::Renderer& renderer = engine::Renderer::Install(engine);
    engine::LogCapture capture;

    engine.RunFrame(0.1f);

    // Starting from -1 shows that ReadPixels writes the size even when it has no pixels to return.
    int width = -1;
    int height = -1;
    EXPECT_TRUE(renderer.ReadPixels(width, height).empty());
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(renderer.SaveScreenshot("unused.png"));
    EXPECT_TRUE(capture.Contains("without a window", engine::LogLevel::Error));
}

}  // namespace
