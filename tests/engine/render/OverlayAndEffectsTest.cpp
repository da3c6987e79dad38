/*
 * Renders overlays, text and particles in a real window and judges each by the pixels of the
 * finished frame. A test sets up a camera and its objects, runs some frames through the fixture,
 * then samples single pixels or counts those that differ from a black background. Overlay quads
 * reach the renderer through a ListOverlay, which is registered by reference and filled before the
 * first frame. Several tests change one thing on the live scene and render again, so that the
 * difference between the two frames is the result.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Quad2D;
using engine::Vector3;
using testsupport::Near;
using testsupport::Rgb;

// Replays a fixed list of quads in vector order, so a test states its overlay as plain data.
class ListOverlay : public engine::OverlaySource {
public:
    void BuildOverlay(engine::DrawList2D& list) override {
        for (const Quad2D& quad : quads) {
            list.Add(quad);
        }
    }

    std::vector<Quad2D> quads;
};

class OverlayAndEffectsTest : public testsupport::RenderFixture {
protected:
    // Matches the default clear colour of MakeCamera; a test that passes another background cannot
    // compare with it.
    static constexpr Rgb kBackground{0, 0, 0};
};

TEST_F(OverlayAndEffectsTest, OverlayQuadsDrawWhereAskedWithRoundedCornersAndClipping) {
    MakeCamera();
    ListOverlay overlay;
    Quad2D rounded;
    // The rectangle is x, y, width, height from the bottom left, so this one covers x 100 to 200
    // and y 50 to 130.
    rounded.rect = {100.0f, 50.0f, 100.0f, 80.0f};
    rounded.color = {1.0f, 0.0f, 0.0f, 1.0f};
    rounded.cornerRadius = 20.0f;
    Quad2D clipped;
    clipped.rect = {0.0f, 0.0f, 60.0f, 40.0f};
    clipped.color = {0.0f, 1.0f, 0.0f, 1.0f};
    clipped.clip = {0.0f, 0.0f, 30.0f, 40.0f};
    overlay.quads = {rounded, clipped};
    renderer->AddOverlay(overlay);

    RenderFrames();

    EXPECT_TRUE(Near(PixelAt(150, 90), {255, 0, 0})) << "centre";
    EXPECT_TRUE(Near(PixelAt(150, 51), {255, 0, 0})) << "inside the straight bottom edge";
    // The corner arc has its centre at (120, 70). This pixel lies about 26 away from it, more than
    // the radius of 20, so the background shows.
    EXPECT_TRUE(Near(PixelAt(101, 51), kBackground)) << "cut corner";
    EXPECT_TRUE(Near(PixelAt(198, 128), kBackground)) << "cut corner";
    EXPECT_TRUE(Near(PixelAt(10, 20), {0, 255, 0})) << "inside the clip";
    // x = 45 is inside the 60 wide rectangle but past the clip, which ends at x = 30.
    EXPECT_TRUE(Near(PixelAt(45, 20), kBackground)) << "clipped away";

    renderer->RemoveOverlay(overlay);
    RenderFrames();
    EXPECT_TRUE(Near(PixelAt(150, 90), kBackground));
}

// The shop shows its boats this way: a second camera sees only the "UI"
// layer and draws over the interface.
TEST_F(OverlayAndEffectsTest, AUiCameraDrawsItsModelsOverTheOverlay) {
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    engine::Camera& scene = MakeCamera();
    // Every layer except UI, the exact complement of the other camera's mask, so the box is drawn
    // by one camera only.
    scene.cullingMask = ~(1u << uiLayer);
    engine::Camera& models = MakeCamera();
    models.cullingMask = 1u << uiLayer;
    // Keeps the colours already on screen. A full clear would wipe what was drawn before this
    // camera.
    models.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    models.depth = 1.0f;
    MakeBox({0, 0, 5}, Unlit({1, 0, 0, 1})).SetLayer(uiLayer);
    ListOverlay panel;
    Quad2D cover;
    // Far larger than the 320 by 180 window, so no pixel escapes the panel.
    cover.rect = {0.0f, 0.0f, 4000.0f, 4000.0f};
    cover.color = {0.0f, 0.0f, 1.0f, 1.0f};
    panel.quads = {cover};
    renderer->AddOverlay(panel);

    RenderFrames();
    EXPECT_TRUE(Near(Centre(), {0, 0, 255})) << "under the panel by default";

    // Nothing else changes between the two renders, so the flag alone decides which of the two
    // ends up on top.
    models.drawsOverOverlay = true;
    RenderFrames();
    EXPECT_TRUE(Near(Centre(), {255, 0, 0})) << "the model over the panel";
    EXPECT_TRUE(Near(PixelAt(5, 5), {0, 0, 255})) << "the panel around it";
    renderer->RemoveOverlay(panel);
}

TEST_F(OverlayAndEffectsTest, AlphaTextureQuadTakesItsColourFromTheQuadAndItsCoverageFromTheTexture) {
    MakeCamera();
    engine::Texture glyph;
    glyph.width = 2;
    glyph.height = 1;
    glyph.smooth = false;
    // The covered texel is black, so the yellow expected below can only come from the quad's own
    // colour.
    glyph.pixels = {0, 0, 0, 255, 0, 0, 0, 0};  // left texel covered, right one empty
    ListOverlay overlay;
    Quad2D quad;
    quad.rect = {0.0f, 0.0f, 100.0f, 50.0f};
    quad.color = {1.0f, 1.0f, 0.0f, 1.0f};
    quad.texture = &glyph;
    quad.alphaTexture = true;
    overlay.quads = {quad};
    renderer->AddOverlay(overlay);

    RenderFrames();

    // Each texel spans 50 of the quad's 100 pixels: x = 25 falls in the left one and x = 75 in the
    // right.
    EXPECT_TRUE(Near(PixelAt(25, 25), {255, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(75, 25), kBackground));
}

TEST_F(OverlayAndEffectsTest, TextMeshDrawsItsTextAroundItsObject) {
    MakeCamera();
    engine::GameObject& label = engine::GameObject::Create("Label");
    label.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = "KAYAK";
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};

    RenderFrames();

    const int lit = CountPixelsNot(kBackground);
    EXPECT_GT(lit, 50);
    // The upper bound is 320 * 180 / 4 = 14400 pixels, which a solid block over much of the screen
    // would exceed.
    EXPECT_LT(lit, kWidth * kHeight / 4);
    text.text.clear();
    RenderFrames();
    EXPECT_EQ(CountPixelsNot(kBackground), 0);
}

// An "8" has the most strokes of the digits; alone, its label has the
// smallest glyph buffer. Blanks either side draw nothing and keep it centred,
// so the lone "8" must light as many pixels as the padded one.
TEST_F(OverlayAndEffectsTest, ALoneEightIsDrawnWithEveryStroke) {
    MakeCamera();
    engine::GameObject& label = engine::GameObject::Create("Label");
    label.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.characterSize = 2.0f;  // a digit some 60 pixels tall

    text.text = " 8 ";
    RenderFrames();
    const int padded = CountPixelsNot(kBackground);
    text.text = "8";
    RenderFrames();
    const int lone = CountPixelsNot(kBackground);

    EXPECT_GT(padded, 300);
    // Integer division gives a margin of 5 percent: 400 padded pixels allow a difference of 20.
    EXPECT_NEAR(lone, padded, padded / 20);
}

TEST_F(OverlayAndEffectsTest, ParticlesDrawOnceTheSystemPlaysAndDieOutAfterStop) {
    MakeCamera();
    engine::GameObject& emitter = engine::GameObject::Create("Splash");
    emitter.transform().SetPosition({0.0f, -1.0f, 6.0f});
    auto& particles = emitter.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 200.0f;
    particles.startLifetime = 0.5f;
    particles.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    particles.gravity = {0.0f, -2.0f, 0.0f};

    RenderFrames(3);
    // A system that was never told to play must stay invisible even though its rate is already
    // set.
    EXPECT_EQ(CountPixelsNot(kBackground), 0);

    particles.Play();
    RenderFrames(10);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_GT(CountPixelsNot(kBackground), 20);

    particles.Stop();
    // Forty frames have to outlast the 0.5 s lifetime, which takes more than 0.0125 s a frame.
    RenderFrames(40);
    EXPECT_TRUE(particles.particles().empty());
    EXPECT_EQ(CountPixelsNot(kBackground), 0);
}

}  // namespace
