/*
 * Turns a theme value into its record and writes that record to the current render settings, the
 * given light and the follow camera's grading component. SetTheme goes through RecordOf, which
 * points into this object's own members; Apply is static and takes a record from anywhere. Light,
 * camera and grading are each optional: an absent one is skipped and the rest still applies.
 */
#include "game/environment/Themes.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/MobileColorGrading.h"
#include "game/kayak/IngameCamera.h"

void Themes::SetTheme(Theme::Type theme, engine::Light* light) const {
    if (const Theme* record = RecordOf(theme)) {
        Apply(*record, light);
    }
}

void Themes::Apply(const Theme& theme, engine::Light* light) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = theme.FogColor;
    settings.fogStartDistance = theme.FogStart;
    settings.fogEndDistance = theme.FogEnd;
    if (light != nullptr) {
        light->color = theme.LightColor;
        light->intensity = theme.LightIntensity;
        light->shadowStrength = theme.ShadowIntensity;
    }
    settings.ambientSkyColor = theme.AmbientSky;
    settings.ambientEquatorColor = theme.AmbientEquator;
    settings.ambientGroundColor = theme.AmbientGround;
    if (const IngameCamera* camera = IngameCamera::Instance()) {
        if (auto* grading = camera->GetComponent<MobileColorGrading>()) {
            // Assigned even when null, which clears the previous theme's grading; the component's
            // LateUpdate passes it on to the camera.
            grading->Material = theme.PostProcessMaterial;
        }
    }
}

const Theme* Themes::RecordOf(Theme::Type theme) const {
    switch (theme) {
        case Theme::Type::Jungle:
            return &Jungle;
        case Theme::Type::Winter:
            return &Winter;
        case Theme::Type::Volcanic:
            return &Volcanic;
        case Theme::Type::Swamp:
            return &Swamp;
    }
    return nullptr;
}
