#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Store.h"
#include "game/environment/LevelTheme.h"
#include "game/environment/MobileColorGrading.h"
#include "game/environment/Themes.h"
#include "game/kayak/IngameCamera.h"
#include "tests/game/services/ConfigTable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;

// A look whose every value derives from one number, so that two records
// differ everywhere.
Theme Record(float k) {
    return {{k, 0.1f, 0.2f, 1}, 10.0f * k,
            100.0f * k,         {0.3f, k, 0.4f, 1},
            2.0f * k,           k / 2.0f,
            {0.5f, 0.6f, k, 1}, {k, k, 0.7f, 1},
            {0.8f, k, k, 1},    std::make_shared<engine::Material>("Grading", Color{k, k, k, 1})};
}

// A scene with a sun, the follow camera with its grading and the four looks.
class ThemesTest : public testsupport::EngineFixture {
protected:
    ThemesTest() {
        RenderSettings::Reset();
        sun = &GameObject::Create("Sun").AddComponent<engine::Light>();
        GameObject& camera = GameObject::Create("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<IngameCamera>();
        grading = &camera.AddComponent<MobileColorGrading>();
        themes = &GameObject::Create("Themes").AddComponent<Themes>();
        themes->Jungle = Record(0.11f);
        themes->Winter = Record(0.22f);
        themes->Volcanic = Record(0.33f);
        themes->Swamp = Record(0.44f);
    }
    ~ThemesTest() override { RenderSettings::Reset(); }

    void ExpectApplied(const Theme& t) const {
        const RenderSettings& s = RenderSettings::Current();
        EXPECT_EQ(s.fogColor, t.FogColor);
        EXPECT_EQ(s.fogStartDistance, t.FogStart);
        EXPECT_EQ(s.fogEndDistance, t.FogEnd);
        EXPECT_EQ(sun->color, t.LightColor);
        EXPECT_EQ(sun->intensity, t.LightIntensity);
        EXPECT_EQ(sun->shadowStrength, t.ShadowIntensity);
        EXPECT_EQ(s.ambientSkyColor, t.AmbientSky);
        EXPECT_EQ(s.ambientEquatorColor, t.AmbientEquator);
        EXPECT_EQ(s.ambientGroundColor, t.AmbientGround);
        EXPECT_EQ(grading->Material, t.PostProcessMaterial);
    }

    engine::Light* sun = nullptr;
    MobileColorGrading* grading = nullptr;
    Themes* themes = nullptr;
};

// A swamp and then a winter look: the second replaces every value of the
// first, fog, light, ambient and grading; the fog's switch stays the scene's.
TEST_F(ThemesTest, EachLookReplacesEveryValueOfTheOneBefore) {
    RenderSettings::Current().fog = true;
    themes->SetTheme(Theme::Type::Swamp, sun);
    ExpectApplied(themes->Swamp);
    themes->SetTheme(Theme::Type::Winter, sun);
    ExpectApplied(themes->Winter);
    EXPECT_TRUE(RenderSettings::Current().fog);
}

TEST_F(ThemesTest, AValueOutsideTheFourChangesNothing) {
    themes->SetTheme(Theme::Type::Volcanic, sun);
    themes->SetTheme(static_cast<Theme::Type>(4), sun);
    ExpectApplied(themes->Volcanic);
}

// The level's theme applies its look when the level starts, with the
// scene's light as the sun; the camera then draws through the grading with
// the filmic curve off.
TEST_F(ThemesTest, TheLevelsThemeAppliesItsLookAtTheStartAndTheCameraGradesThroughIt) {
    GameObject::Create("Level").AddComponent<LevelTheme>().m_theme = Theme::Type::Jungle;
    Frames(1);
    ExpectApplied(themes->Jungle);
    const engine::Camera& camera = *grading->GetComponent<engine::Camera>();
    ASSERT_EQ(camera.postProcessMaterial, themes->Jungle.PostProcessMaterial);
    EXPECT_TRUE(camera.postProcessMaterial->IsKeywordEnabled("ACES_OFF"));
    EXPECT_FALSE(camera.postProcessMaterial->IsKeywordEnabled("ACES_ON"));
}

// Switched off, or without a material, the camera's image goes to the
// screen as rendered: no pass at all.
TEST_F(ThemesTest, WithoutItsMaterialOrSwitchedOffTheGradingDrawsNoPass) {
    const engine::Camera& camera = *grading->GetComponent<engine::Camera>();
    grading->Material = themes->Swamp.PostProcessMaterial;
    Frames(1);
    ASSERT_NE(camera.postProcessMaterial, nullptr);
    grading->SetEnabled(false);
    EXPECT_EQ(camera.postProcessMaterial, nullptr);
    grading->SetEnabled(true);
    grading->Material = nullptr;
    Frames(1);
    EXPECT_EQ(camera.postProcessMaterial, nullptr);
}

// An installation that switched both passes off in its kayak.conf: the
// level starts with the landscape's look but without the sun's shadows and
// with the camera's image going to the screen ungraded.
TEST_F(ThemesTest, SwitchedOffByTheInstallationTheLevelHasNoShadowsAndNoGrading) {
    testsupport::TempFolder folder;
    testsupport::WriteConfigFile(folder.path(), "shadows=off\ncolor-grading=off\n");
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    sun->shadows = engine::Light::Shadows::Soft;
    GameObject::Create("Level").AddComponent<LevelTheme>().m_theme = Theme::Type::Winter;
    Frames(1);
    EXPECT_EQ(RenderSettings::Current().fogColor, themes->Winter.FogColor);
    EXPECT_EQ(sun->shadows, engine::Light::Shadows::None);
    EXPECT_FALSE(grading->enabled());
    EXPECT_EQ(grading->GetComponent<engine::Camera>()->postProcessMaterial, nullptr);
}

// Without a word from the installation both passes stay as the scene made them.
TEST_F(ThemesTest, ByDefaultTheLevelKeepsItsShadowsAndItsGrading) {
    testsupport::TempFolder folder;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    sun->shadows = engine::Light::Shadows::Soft;
    GameObject::Create("Level").AddComponent<LevelTheme>().m_theme = Theme::Type::Winter;
    Frames(1);
    EXPECT_EQ(sun->shadows, engine::Light::Shadows::Soft);
    EXPECT_TRUE(grading->enabled());
    EXPECT_EQ(grading->GetComponent<engine::Camera>()->postProcessMaterial,
              themes->Winter.PostProcessMaterial);
}

}  // namespace
