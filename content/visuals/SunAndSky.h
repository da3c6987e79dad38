#pragma once

#include "content/levels/LevelDescription.h"
#include "engine/math/Color.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Daylight.h"
#include "game/environment/Theme.h"

namespace content {

// The colours of one landscape: its daylight (sky, haze, sun and the light
// of its surroundings), its water and its banks, its sky dome's colour
// overhead and its clouds (the dome's horizon is the haze, `sky`), the sun's
// strength and its shadows' (0..1), and the grading of the race camera's image.
struct LandscapeLook : engine::Daylight {
    engine::Color water;
    engine::Color bank;
    engine::Color zenith;
    engine::Color cloud;
    float sunIntensity = 1.0f;
    float shadowStrength = 0.6f;
    engine::Color gradeTint;
    engine::ColorGrade grade;
};

const LandscapeLook& LandscapeLookOf(LevelThemeType theme);

// The landscape's look as the record a level applies: fog, sun, ambient and
// a grading material of its own (allocates).
Theme ThemeOf(const LandscapeLook& look);

// A sun, three-colour ambient light and a haze in the distance, as the
// landscape has them, applied at once (scenes without a level's theme).
void BuildSunAndSky(const LandscapeLook& look = LandscapeLookOf(LevelThemeType::Jungle));

// A level's sun, casting shadows, with the haze on, the four landscapes'
// records (Themes) and the level's own (LevelTheme), which applies it when
// the level starts.
void BuildLevelTheme(LevelThemeType theme);

}  // namespace content
