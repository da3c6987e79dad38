#pragma once

#include "content/levels/LevelDescription.h"
#include "engine/math/Color.h"

namespace content {

// The colours of one landscape: its water and banks, its sky and haze, and
// the light of its sun and its surroundings.
struct LandscapeLook {
    engine::Color water;
    engine::Color bank;
    engine::Color sky;  // the background and the haze in the distance
    engine::Color sun;
    engine::Color ambientSky;
    engine::Color ambientEquator;
    engine::Color ambientGround;
    float hazeStart = 40.0f;
    float hazeEnd = 160.0f;
};

const LandscapeLook& LandscapeLookOf(LevelThemeType theme);

// A sun, three-colour ambient light and a haze in the distance, as the
// landscape has them.
void BuildSunAndSky(const LandscapeLook& look = LandscapeLookOf(LevelThemeType::Jungle));

}  // namespace content
