#pragma once

#include "engine/math/Color.h"

namespace engine {

// The scene-wide look: linear fog by distance from the camera and a
// three-colour ambient light (sky from above, equator from the sides, ground
// from below). Scenes set them when they load (RenderSettings::Current().fog
// = true); Reset brings back the defaults.
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
    Color ambientEquatorColor{0.11f, 0.12f, 0.13f, 1.0f};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};

    // Metres from the camera that the sun's shadows reach (0: none).
    float shadowDistance = 150.0f;

    static RenderSettings& Current() {
        static RenderSettings settings;
        return settings;
    }
    static void Reset() { Current() = {}; }
};

}  // namespace engine
