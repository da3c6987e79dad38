#pragma once

#include "content/levels/LevelDescription.h"
#include "engine/math/Color.h"
#include "engine/render/Daylight.h"

namespace content {

// The colours of one landscape: its daylight (sky, haze, sun and the light
// of its surroundings), its water and its banks, and its sky dome's colour
// overhead and its clouds (the dome's horizon is the haze, `sky`).
struct LandscapeLook : engine::Daylight {
    engine::Color water;
    engine::Color bank;
    engine::Color zenith;
    engine::Color cloud;
};

const LandscapeLook& LandscapeLookOf(LevelThemeType theme);

// A sun, three-colour ambient light and a haze in the distance, as the
// landscape has them.
void BuildSunAndSky(const LandscapeLook& look = LandscapeLookOf(LevelThemeType::Jungle));

}  // namespace content
