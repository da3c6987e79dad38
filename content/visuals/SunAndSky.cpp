#include "content/visuals/SunAndSky.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

namespace {

// In the order of LevelThemeType: jungle, winter, volcanic, swamp; each its
// daylight (sky, sun, ambient from above, the sides and below, haze), then its
// water, its banks, the sky overhead and its clouds.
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
     {1.00f, 1.00f, 0.98f, 1}},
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
     {0.97f, 0.98f, 1.00f, 1}},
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
     {0.62f, 0.44f, 0.36f, 1}},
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
     {0.80f, 0.84f, 0.74f, 1}},
}};

}  // namespace

const LandscapeLook& LandscapeLookOf(LevelThemeType theme) {
    return kLooks.at(static_cast<size_t>(theme));
}

void BuildSunAndSky(const LandscapeLook& look) {
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().color = look.sun;
    look.ApplyTo(engine::RenderSettings::Current());
}

}  // namespace content
