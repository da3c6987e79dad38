#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The look of one landscape: its fog, its sun and the sun's shadows, the
// three-colour ambient light and the follow camera's colour grading. Plain
// data; Themes holds the four and applies one when a level starts.
struct Theme {
    enum class Type { Jungle = 0, Winter = 1, Volcanic = 2, Swamp = 3 };

    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStart = 0.0f;  // metres from the camera
    float FogEnd = 300.0f;  // metres; everything beyond is the fog's colour
    engine::Color LightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float LightIntensity = 1.0f;
    float ShadowIntensity = 1.0f;  // 0..1: how much of the sun a shadow takes away
    engine::Color AmbientSky;
    engine::Color AmbientEquator;
    engine::Color AmbientGround;
    // The camera's full-screen grading pass; nullptr: the image as rendered.
    std::shared_ptr<engine::Material> PostProcessMaterial;
};
