/*
 * Renders small 3D scenes and compares chosen pixels with colours worked out by hand, covering
 * clearing, light, fog, blending, textures, camera layers and the full-screen pass. Scenes lie
 * along +z, where the cameras look, so the object under test usually covers the centre pixel.
 * Tests with several cases keep one scene and change a setting, keyword or rotation before
 * rendering again, so they also show that such changes take effect on live objects.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using testsupport::Near;
using testsupport::Rgb;

class SceneRenderingTest : public testsupport::RenderFixture {};

TEST_F(SceneRenderingTest, BoxInFrontOfTheCameraFillsTheMiddleAndTheClearColourTheCorners) {
    MakeCamera(Vector3::zero, {0.2f, 0.4f, 0.6f, 1.0f});
    MakeBox({0.0f, 0.0f, 5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {2.0f, 2.0f, 2.0f});

    RenderFrames();

    EXPECT_TRUE(Near(Centre(), {255, 0, 0}));
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
        EXPECT_TRUE(Near(PixelAt(x, y), {51, 102, 153})) << "corner " << x << ", " << y;
    }
    // One box is one draw call; clearing the screen is not counted.
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1);
}

TEST_F(SceneRenderingTest, FaceTowardsTheSunGetsAmbientPlusLightAndTheShadedSideAmbientOnly) {
    // The face the camera sees is upright, so the equator colour is the ambient light it gets.
    engine::RenderSettings::Current().ambientEquatorColor = {0.2f, 0.2f, 0.2f, 1.0f};
    MakeCamera();
    MakeBox({0.0f, 0.0f, 5.0f}, std::make_shared<engine::Material>("White"), {2.0f, 2.0f, 2.0f});
    auto& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    sun.color = {1.0f, 1.0f, 1.0f, 1.0f};
    sun.intensity = 0.5f;

    struct Case {
        float sunYaw;  // 0: shining along +z, onto the face the camera sees
        Rgb expected;
    };
    // Facing the sun, the white face gets 0.2 + 0.5 = 0.7, about 178 of 255. With the sun turned
    // round only the ambient 0.2 is left, which is 51.
    for (const Case& c : {Case{0.0f, {178, 178, 178}}, Case{180.0f, {51, 51, 51}}}) {
        sun.transform().SetRotation(engine::Quaternion::Euler(0.0f, c.sunYaw, 0.0f));
        RenderFrames();
        EXPECT_TRUE(Near(Centre(), c.expected)) << "sun yaw " << c.sunYaw;
    }
}

TEST_F(SceneRenderingTest, FogBlendsAFarObjectTowardsTheFogColourByDistance) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = {0.0f, 0.0f, 1.0f, 1.0f};
    settings.fogStartDistance = 0.0f;
    // With the start at 0, the fog share is distance / 99, which is 0.5 at 49.5.
    settings.fogEndDistance = 99.0f;
    MakeCamera();
    // The face the camera sees is 49.5 m away: half way into the fog.
    auto material = Unlit({1.0f, 1.0f, 1.0f, 1.0f});
    MakeBox({0.0f, 0.0f, 50.0f}, material, {4.0f, 4.0f, 1.0f});

    struct Case {
        bool fog;
        bool fogOffKeyword;
        Rgb expected;
    };
    // Half white and half blue fog gives (128, 128, 255). The last case leaves fog on in the
    // settings but lets the material opt out, which must look the same as no fog.
    for (const Case& c : {Case{true, false, {128, 128, 255}}, Case{false, false, {255, 255, 255}},
                          Case{true, true, {255, 255, 255}}}) {
        settings.fog = c.fog;
        if (c.fogOffKeyword) {
            material->EnableKeyword("FOG_OFF");
        } else {
            // The material is shared by all cases, so the keyword has to be taken off as well as
            // put on, whatever order the cases run in.
            material->DisableKeyword("FOG_OFF");
        }
        RenderFrames();
        EXPECT_TRUE(Near(Centre(), c.expected)) << "fog " << c.fog << ", FOG_OFF " << c.fogOffKeyword;
    }
}

TEST_F(SceneRenderingTest, TransparentObjectBlendsOverTheOpaqueOneBehindItWhateverTheCreationOrder) {
    MakeCamera();
    auto glass = Unlit({0.0f, 1.0f, 0.0f, 0.5f});
    glass->renderQueue = engine::Material::kTransparentQueue;
    // Made first and nearer. Drawn in creation order it would blend with the black background and
    // the red behind it would be missing.
    MakeBox({0.0f, 0.0f, 3.0f}, glass);
    MakeBox({0.0f, 0.0f, 6.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {4.0f, 4.0f, 1.0f});

    RenderFrames();

    // Half of the green glass over half of the red box: 0.5 of each, or 128.
    EXPECT_TRUE(Near(Centre(), {128, 128, 0}));
}

TEST_F(SceneRenderingTest, TextureShowsAndIsUploadedAgainWhenItsVersionChanges) {
    MakeCamera();
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 2;
    const auto fill = [&](uint8_t r, uint8_t g, uint8_t b) {
        // Emptied first so that the array always holds four RGBA texels, 16 bytes for the 2 by 2
        // texture.
        texture->pixels.clear();
        for (int i = 0; i < 4; ++i) {
            texture->pixels.insert(texture->pixels.end(), {r, g, b, 255});
        }
    };
    fill(0, 0, 255);
    // White, so the texture's colours come through unchanged.
    auto material = Unlit({1.0f, 1.0f, 1.0f, 1.0f});
    material->texture = texture;
    MakeBox({0.0f, 0.0f, 5.0f}, material, {2.0f, 2.0f, 2.0f});

    RenderFrames();
    EXPECT_TRUE(Near(Centre(), {0, 0, 255}));

    fill(255, 255, 0);
    // Marks the new pixels for upload; the texture object is the same one the material already
    // holds.
    ++texture->version;
    RenderFrames();
    EXPECT_TRUE(Near(Centre(), {255, 255, 0}));
}

TEST_F(SceneRenderingTest, CamerasDrawByDepthAndEachShowsOnlyItsLayers) {
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    // Made first but deeper: it must draw second, over the first camera's image.
    engine::Camera& overlayCamera = MakeCamera();
    overlayCamera.depth = 1.0f;
    overlayCamera.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    overlayCamera.cullingMask = 1u << uiLayer;
    engine::Camera& mainCamera = MakeCamera(Vector3::zero, {0.5f, 0.5f, 0.5f, 1.0f});
    // The two masks share no layer, so neither box is drawn twice.
    mainCamera.cullingMask = ~(1u << uiLayer);
    MakeBox({-1.5f, 0.0f, 5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));
    MakeBox({1.5f, 0.0f, 5.0f}, Unlit({0.0f, 1.0f, 0.0f, 1.0f})).SetLayer(uiLayer);

    RenderFrames();

    // The boxes stand at equal distances either side of the axis, so they are sampled at x = 108
    // and x = 212.
    EXPECT_TRUE(Near(PixelAt(kWidth / 2 - 52, kHeight / 2), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(kWidth / 2 + 52, kHeight / 2), {0, 255, 0}));
    // The grey of the main camera survives because the second camera clears depth only.
    EXPECT_TRUE(Near(PixelAt(2, 2), {128, 128, 128}));
    EXPECT_EQ(renderer->drawCallsLastFrame(), 2);
}

TEST_F(SceneRenderingTest, CameraImageGoesThroughItsFullScreenMaterial) {
    engine::Camera& camera = MakeCamera(Vector3::zero, {0.5f, 1.0f, 1.0f, 1.0f});
    auto grading = std::make_shared<engine::Material>("Grading", Color{1.0f, 0.5f, 1.0f, 1.0f});
    // There is nothing in the scene, so the clear colour itself is the image that goes through the
    // material.
    camera.postProcessMaterial = grading;

    struct Case {
        std::vector<std::string> keywords;
        Rgb expected;  // the background times the tint, then the filmic curve when it is on
    };
    // The tint gives (0.5, 0.5, 1.0). The curve lifts 0.5 from 128 to 157 and lowers 1.0 from 255
    // to 205; with both keywords set, ACES_OFF wins.
    for (const Case& c : {Case{{}, {128, 128, 255}}, Case{{"ACES_ON"}, {157, 157, 205}},
                          Case{{"ACES_ON", "ACES_OFF"}, {128, 128, 255}}}) {
        // Both keywords are cleared first, since the material still carries those of the previous
        // case.
        for (const char* keyword : {"ACES_ON", "ACES_OFF"}) {
            grading->DisableKeyword(keyword);
        }
        for (const std::string& keyword : c.keywords) {
            grading->EnableKeyword(keyword);
        }
        RenderFrames();
        EXPECT_TRUE(Near(Centre(), c.expected)) << c.keywords.size() << " keywords";
    }
}

}  // namespace
