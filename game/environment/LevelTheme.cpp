#include "game/environment/LevelTheme.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "game/environment/Themes.h"

void LevelTheme::Start() {
    const Themes* themes = Themes::Instance();
    if (themes == nullptr) {
        engine::Log::Warning("LevelTheme: the scene has no Themes; the level keeps the scene's own look");
        return;
    }
    themes->SetTheme(m_theme, FindObjectOfType<engine::Light>());
}
