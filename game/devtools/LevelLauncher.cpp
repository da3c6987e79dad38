/*
 * Polls in Update until start-up is over, then calls Load once, which either starts a scene load
 * or ends in Failed. The phase never returns to waiting, so one launcher opens at most one level.
 * Arrived relies on the run that Load remembered.
 */
#include "game/devtools/LevelLauncher.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/OnlineSetup.h"
#include "game/progress/LevelLibrary.h"
#include "game/scenes/SceneController.h"

void LevelLauncher::Start() {
    DontDestroyOnLoad(gameObject());
}

std::string LevelLauncher::SceneName() const {
    return m_level == 0 ? std::string(SceneController::TutorialSceneName) : "Level" + std::to_string(m_level);
}

// Start-up has sent the player on (tutorial or map); go from there.
void LevelLauncher::Update() {
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (m_phase == Phase::WaitingForStartUp && scene != SceneController::InitSceneName && !scene.empty() &&
        (!m_online || m_online->Ready())) {
        Load();
    }
}

bool LevelLauncher::Arrived() const {
    // When the tutorial is launched from the tutorial, the name matches before the reload; only
    // the old run being gone shows that the new scene is up.
    return m_phase == Phase::Loading && !m_previousRun &&
           engine::SceneManager::GetActiveScene().name() == SceneName();
}

void LevelLauncher::Load() {
    m_phase = Phase::Loading;
    m_previousRun = GameManager::Instance();
    if (m_level == 0) {
        SceneController::LoadTutorial(LoadingStyle::LoadingScreen);
        return;
    }
    LevelData* level = LevelLibrary::GetLevelDataByIndex(m_level);
    // A level whose own Index differs from the one asked for counts as missing, so no other level
    // is opened in its place.
    if (level == nullptr || level->Index != m_level) {
        engine::Log::Error("There is no level " + std::to_string(m_level) + " to play");
        m_phase = Phase::Failed;
        return;
    }
    GameManager::SetLevel(*level);
    SceneController::LoadScene(SceneName(), LoadingStyle::LoadingScreen);
}
