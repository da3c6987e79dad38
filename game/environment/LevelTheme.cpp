/*
 * Looks up the scene's light once and hands the same pointer first to the theme, then to the
 * installation's switches. Either step copes with a null light.
 */
#include "game/environment/LevelTheme.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "game/environment/LookConfig.h"
#include "game/environment/MobileColorGrading.h"
#include "game/environment/Themes.h"
#include "game/kayak/IngameCamera.h"

namespace {

// The installation's switches win over the landscape: a pass switched off
// costs nothing, whatever the theme asks of it.
void ApplySwitches(const LookConfig& config, engine::Light* sun) {
    // A switch can only take away: with shadows on, the light keeps the mode the scene gave it.
    if (!config.shadows && sun != nullptr) {
        sun->shadows = engine::Light::Shadows::None;
    }
    const IngameCamera* camera = IngameCamera::Instance();
    auto* grading = camera != nullptr ? camera->GetComponent<MobileColorGrading>() : nullptr;
    if (!config.colorGrading && grading != nullptr) {
        // Disabled rather than stripped of its material, so LateUpdate stops handing that material
        // to the camera.
        grading->SetEnabled(false);
    }
}

}  // namespace

void LevelTheme::Start() {
    engine::Light* sun = FindObjectOfType<engine::Light>();
    const Themes* themes = Themes::Instance();
    if (themes == nullptr) {
        engine::Log::Warning("LevelTheme: the scene has no Themes; the level keeps the scene's own look");
    } else {
        themes->SetTheme(m_theme, sun);
    }
    // Runs without a Themes object too, so the scene's own look obeys the switches.
    ApplySwitches(LookConfig::Current(), sun);
}
