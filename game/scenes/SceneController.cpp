/*
 * Funnels scene changes into DoLoad, either directly or through a curtain object that calls DoLoad
 * itself once it has closed. The time scale is reset first. When no curtain can be made, the
 * request falls back to the direct load.
 */
#include "game/scenes/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/ghost_data/Replay.h"
#include "game/progress/RaceState.h"
#include "game/scenes/LoadingScreen.h"

void SceneController::LoadScene(std::string_view scene, LoadingStyle style) {
    engine::Time::SetTimeScale(1.0f);
    if (style == LoadingStyle::Instant) {
        DoLoad(scene);
        return;
    }
    const engine::Prefab* curtain = engine::PrefabLibrary::Current().Find(LoadingScreenPrefabName);
    // Null both when the library lacks the prefab and when the prefab lacks the LoadingScreen
    // component; either way the fallback below runs.
    LoadingScreen* screen =
        curtain ? engine::Object::Instantiate(*curtain).GetComponent<LoadingScreen>() : nullptr;
    if (screen == nullptr) {
        // Without a curtain the player still gets where they asked to go.
        engine::Log::Error("The loading screen could not be shown; loading '" + std::string(scene) +
                           "' at once");
        DoLoad(scene);
        return;
    }
    // The curtain loads the scene later, so it gets its own copy of the name; the view's
    // characters need not live that long.
    screen->StartLoad(std::string(scene));
}

void SceneController::Restart() {
    engine::Time::SetTimeScale(1.0f);
    LoadScene(engine::SceneManager::GetActiveScene().name(), LoadingStyle::LoadingScreen);
}

void SceneController::WipeProgressAndRestart() {
    engine::Time::SetTimeScale(1.0f);
    // The level and the ghost are held in statics, which a scene change does not reset, so they
    // are cleared by hand along with the store.
    RaceState::CurrentLevel = nullptr;
    Replay::Ghost.reset();
    engine::Engine::Get().store().DeleteAll();
    LoadScene(InitSceneName, LoadingStyle::Instant);
}

void SceneController::DoLoad(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
}
