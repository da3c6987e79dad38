#include "content/visuals/SunAndSky.h"

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/LevelTheme.h"
#include "game/environment/Themes.h"

namespace content {

namespace {

// In the order of LevelThemeType: jungle, winter, volcanic, swamp; each its
// daylight (sky, sun, ambient from above, the sides and below, haze), then its
// water, its banks, the sky overhead and its clouds, the sun's strength and
// its shadows', and the grading: a tint, then exposure, contrast, saturation
// and the shadows' lift. Jungle greens are lush, winter pale and cold, the
// volcano hard and hot, the swamp muted and murky.
const std::array<LandscapeLook, 4> kLooks = {{
    {{{0.62f, 0.76f, 0.88f, 1},
      {1.00f, 0.96f, 0.84f, 1},
      {0.55f, 0.65f, 0.80f, 1},
      {0.40f, 0.45f, 0.45f, 1},
      {0.25f, 0.22f, 0.18f, 1},
      40.0f,
      160.0f},
     {0.16f, 0.45f, 0.70f, 1},
     {0.33f, 0.55f, 0.25f, 1},
     {0.28f, 0.50f, 0.82f, 1},
     {1.00f, 1.00f, 0.98f, 1},
     1.00f,
     0.60f,
     {1.00f, 1.00f, 0.97f, 1},
     {1.02f, 1.06f, 1.12f, {0.00f, 0.015f, 0.01f, 1}}},
    {{{0.80f, 0.86f, 0.93f, 1},
      {0.92f, 0.95f, 1.00f, 1},
      {0.70f, 0.75f, 0.85f, 1},
      {0.55f, 0.60f, 0.68f, 1},
      {0.45f, 0.48f, 0.55f, 1},
      30.0f,
      140.0f},
     {0.30f, 0.55f, 0.75f, 1},
     {0.90f, 0.93f, 0.97f, 1},
     {0.50f, 0.64f, 0.84f, 1},
     {0.97f, 0.98f, 1.00f, 1},
     0.95f,
     0.45f,
     {0.96f, 0.99f, 1.04f, 1},
     {0.97f, 1.04f, 0.85f, {0.02f, 0.03f, 0.06f, 1}}},
    {{{0.45f, 0.30f, 0.25f, 1},
      {1.00f, 0.70f, 0.45f, 1},
      {0.50f, 0.32f, 0.25f, 1},
      {0.35f, 0.22f, 0.18f, 1},
      {0.30f, 0.12f, 0.06f, 1},
      25.0f,
      120.0f},
     {0.55f, 0.25f, 0.12f, 1},
     {0.22f, 0.18f, 0.17f, 1},
     {0.16f, 0.09f, 0.10f, 1},
     {0.62f, 0.44f, 0.36f, 1},
     1.00f,
     0.75f,
     {1.03f, 1.00f, 0.94f, 1},
     {1.00f, 1.10f, 1.05f, {0.04f, 0.01f, 0.00f, 1}}},
    {{{0.55f, 0.62f, 0.52f, 1},
      {0.90f, 0.92f, 0.75f, 1},
      {0.45f, 0.52f, 0.45f, 1},
      {0.32f, 0.36f, 0.28f, 1},
      {0.20f, 0.22f, 0.14f, 1},
      20.0f,
      110.0f},
     {0.22f, 0.35f, 0.25f, 1},
     {0.28f, 0.36f, 0.18f, 1},
     {0.36f, 0.46f, 0.48f, 1},
     {0.80f, 0.84f, 0.74f, 1},
     0.80f,
     0.50f,
     {0.98f, 1.02f, 0.92f, 1},
     {0.98f, 0.95f, 0.80f, {0.02f, 0.04f, 0.00f, 1}}},
}};

}  // namespace

const LandscapeLook& LandscapeLookOf(LevelThemeType theme) {
    return kLooks.at(static_cast<size_t>(theme));
}

Theme ThemeOf(const LandscapeLook& look) {
    auto grading = std::make_shared<engine::Material>("ColorGrading", look.gradeTint);
    grading->grade = look.grade;
    return {look.sky,           look.hazeStart,      look.hazeEnd,    look.sun,
            look.sunIntensity,  look.shadowStrength, look.ambientSky, look.ambientEquator,
            look.ambientGround, std::move(grading)};
}

namespace {

// The map's sun stands behind its camera; a level's stands to the racer's
// right, so that the shadows of the kayak and the props fall beside them
// rather than hidden behind them.
constexpr engine::Vector3 kMapSun{50.0f, -30.0f, 0.0f};
constexpr engine::Vector3 kRaceSun{45.0f, -110.0f, 0.0f};

engine::Light& BuildSun(const engine::Vector3& eulerAngles) {
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(eulerAngles);
    engine::RenderSettings::Current().fog = true;
    return sun.AddComponent<engine::Light>();
}

}  // namespace

void BuildSunAndSky(const LandscapeLook& look) {
    Themes::Apply(ThemeOf(look), &BuildSun(kMapSun));
}

void BuildLevelTheme(LevelThemeType theme) {
    BuildSun(kRaceSun).shadows = engine::Light::Shadows::Soft;
    engine::GameObject& looks = engine::GameObject::Create("Themes");
    auto& themes = looks.AddComponent<Themes>();
    themes.Jungle = ThemeOf(LandscapeLookOf(LevelThemeType::Jungle));
    themes.Winter = ThemeOf(LandscapeLookOf(LevelThemeType::Winter));
    themes.Volcanic = ThemeOf(LandscapeLookOf(LevelThemeType::Volcanic));
    themes.Swamp = ThemeOf(LandscapeLookOf(LevelThemeType::Swamp));
    looks.AddComponent<LevelTheme>().m_theme = theme;
}

}  // namespace content
