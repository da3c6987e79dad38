#include "game/devtools/AutopilotDirector.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLibrary.h"
#include "game/flow/SceneController.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/save/GameSave.h"

std::string AutopilotDirector::Result::ToJson() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"finished\":%s,\"time\":%.2f,\"stars\":%d,\"coins\":%d,\"continues\":%d,"
                  "\"frames\":%lld}",
                  level, finished ? "true" : "false", time, stars, coins, continues, frames);
    return line;
}

void AutopilotDirector::Start() {
    DontDestroyOnLoad(gameObject());
}

std::string AutopilotDirector::LevelSceneName() const {
    return m_level == 0 ? std::string(SceneController::TutorialSceneName) : "Level" + std::to_string(m_level);
}

void AutopilotDirector::Update() {
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    switch (m_phase) {
        case Phase::WaitingForStartUp:
            // Start-up has sent the player on (tutorial or map); go from there.
            if (scene != SceneController::InitSceneName && !scene.empty()) {
                LoadLevel();
            }
            break;
        case Phase::LoadingLevel:
            // The run of the scene we came from must be gone first.
            if (!m_previousRun && scene == LevelSceneName() && Player::Instance() != nullptr &&
                GameManager::Instance() != nullptr) {
                StartRace();
            }
            break;
        case Phase::Racing:
            ++m_raceFrames;
            if (GameManager::Instance() == nullptr || m_raceFrames > kGiveUpFrames) {
                Finish(false);
            } else if (GameManager::Instance()->CurrentState() == GameManager::State::LevelEnd) {
                Finish(true);
            }
            break;
        case Phase::Done:
            break;
    }
}

void AutopilotDirector::LoadLevel() {
    m_phase = Phase::LoadingLevel;
    m_previousRun = GameManager::Instance();
    if (m_level == 0) {
        SceneController::LoadTutorial(LoadingStyle::LoadingScreen);
        return;
    }
    LevelData* level = LevelLibrary::GetLevelDataByIndex(m_level);
    if (level == nullptr || level->Index != m_level) {
        engine::Log::Error("There is no level " + std::to_string(m_level) + " to play");
        Finish(false);
        return;
    }
    GameManager::SetLevel(*level);
    SceneController::LoadScene(LevelSceneName(), LoadingStyle::LoadingScreen);
}

void AutopilotDirector::StartRace() {
    const RiverCourse* course = RiverCourse::Instance();
    if (course == nullptr) {
        engine::Log::Error("Level scene '" + LevelSceneName() + "' has no river course to follow");
        Finish(false);
        return;
    }
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_centreLine = course->CentreLine;
    m_startCoins = GameSave::GetCoins();
    GameManager::Instance()->StartGame();
    m_phase = Phase::Racing;
}

void AutopilotDirector::Finish(bool finished) {
    Result result;
    result.level = m_level;
    result.finished = finished;
    result.frames = m_raceFrames;
    if (const GameManager* run = GameManager::Instance()) {
        result.time = run->Timer();
    }
    if (const LevelData* level = GameManager::CurrentLevel.Get(); level != nullptr && finished) {
        result.stars = level->StarsFor(result.time);
    }
    result.coins = GameSave::GetCoins() - m_startCoins;
    m_result = result;
    m_phase = Phase::Done;
    engine::Application::Quit();
}
