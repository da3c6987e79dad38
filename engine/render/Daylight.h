#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// The light of a landscape: its sky (the camera's background and the haze in
// the distance), its sun's colour, the three-colour ambient from above, the
// sides and below, and where the haze starts and ends (metres from the camera).
struct Daylight {
    Color sky;
    Color sun;
    Color ambientSky;
    Color ambientEquator;
    Color ambientGround;
    float hazeStart = 40.0f;
    float hazeEnd = 160.0f;

    // Every colour and distance blended, t clamped to 0..1.
    static constexpr Daylight Lerp(const Daylight& a, const Daylight& b, float t) {
        return {Color::Lerp(a.sky, b.sky, t),
                Color::Lerp(a.sun, b.sun, t),
                Color::Lerp(a.ambientSky, b.ambientSky, t),
                Color::Lerp(a.ambientEquator, b.ambientEquator, t),
                Color::Lerp(a.ambientGround, b.ambientGround, t),
                Mathf::Lerp(a.hazeStart, b.hazeStart, t),
                Mathf::Lerp(a.hazeEnd, b.hazeEnd, t)};
    }

    // The ambient and the haze (fog on, in the sky's colour) into the scene's
    // settings; the sun and the camera's background are the caller's.
    void ApplyTo(RenderSettings& settings) const {
        settings.ambientSkyColor = ambientSky;
        settings.ambientEquatorColor = ambientEquator;
        settings.ambientGroundColor = ambientGround;
        settings.fog = true;
        settings.fogColor = sky;
        settings.fogStartDistance = hazeStart;
        settings.fogEndDistance = hazeEnd;
    }
};

}  // namespace engine
