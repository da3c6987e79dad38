#pragma once

#include <string>
#include <string_view>

#include "game/scenes/LoadingStyle.h"

// Every scene change of the game goes through here, at once or behind the
// loading curtain. Each change first sets the time scale back to 1, so a
// paused game never freezes the curtain.
class SceneController {
public:
    static constexpr std::string_view InitSceneName = "Init";
    static constexpr std::string_view MenuSceneName = "Map";
    static constexpr std::string_view TutorialSceneName = "Tutorial";
    static constexpr std::string_view LoadingScreenPrefabName = "LoadingScreen";

    static void LoadScene(std::string_view scene, LoadingStyle style);
    static void LoadMenu(LoadingStyle style) { LoadScene(MenuSceneName, style); }
    static void LoadTutorial(LoadingStyle style) { LoadScene(TutorialSceneName, style); }
    static void Restart();
    static void WipeProgressAndRestart();
    static void DoLoad(std::string_view scene);
};
