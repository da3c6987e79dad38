#include "game/devtools/AutopilotDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/Autopilot.h"
#include "game/devtools/OnlineSetup.h"
#include "game/flow/GameManager.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelLibrary.h"
#include "game/save/GameSave.h"
#include "game/scenes/SceneController.h"
#include "game/social/Social.h"

namespace {

// The ghost racing along in this level, if any.
GhostPlayback* SceneGhost() {
    const GhostInitializer* ghosts = GhostInitializer::Instance();
    if (ghosts == nullptr || ghosts->Ghosts().empty()) {
        return nullptr;
    }
    return ghosts->Ghosts().front().Get();
}

}  // namespace

std::string AutopilotDirector::Result::ToJson() const {
    char line[360];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"finished\":%s,\"time\":%.2f,\"stars\":%d,\"coins\":%d,\"continues\":%d,"
                  "\"frames\":%lld,\"ghost\":%s,\"ghostDistanceMean\":%.3f,\"ghostDistanceMax\":%.3f,"
                  "\"online\":%s,\"submitted\":%s}",
                  level, finished ? "true" : "false", time, stars, coins, continues, frames,
                  ghost ? "true" : "false", ghostDistanceMean, ghostDistanceMax, online ? "true" : "false",
                  submitted ? "true" : "false");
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
            if (scene != SceneController::InitSceneName && !scene.empty() &&
                (!m_online || m_online->Ready())) {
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
        case Phase::Settling:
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
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = course->LineToFollow();
    m_startCoins = GameSave::GetCoins();
    GameManager::Instance()->StartGame();
    m_phase = Phase::Racing;
    if (GhostPlayback* ghost = SceneGhost()) {
        m_ghostRaces = true;
        StartSequence(MeasureGhostDistance(ghost));
    }
}

// At the end of each frame in which both race: the kayak has taken this
// frame's physics steps and the ghost has followed this frame's race clock,
// so the distance is the one on the screen. Once the ghost has reached its
// last sample (up to one sample interval before the finish) it cheers and
// parks, and is no longer comparable.
engine::Sequence AutopilotDirector::MeasureGhostDistance(engine::Ref<GhostPlayback> ghost) {
    while (m_phase == Phase::Racing) {
        co_await engine::EndOfFrame();
        const GameManager* run = GameManager::Instance();
        const Player* kayak = Player::Instance();
        if (!ghost || !ghost->IsPlaying() || run == nullptr || kayak == nullptr ||
            run->CurrentState() != GameManager::State::Running) {
            continue;
        }
        const float distance =
            engine::Vector3::Distance(ghost->transform().position(), kayak->transform().position());
        m_ghostDistanceSum += distance;
        m_ghostDistanceMax = std::max(m_ghostDistanceMax, distance);
        ++m_ghostFrames;
    }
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
    result.ghost = m_ghostRaces;
    if (m_ghostFrames > 0) {
        result.ghostDistanceMean =
            static_cast<float>(m_ghostDistanceSum / static_cast<double>(m_ghostFrames));
        result.ghostDistanceMax = m_ghostDistanceMax;
    }
    result.online = QuillSocial::Social::IsInitialized();
    m_result = result;
    m_phase = Phase::Settling;
    StartSequence(SettleThenQuit());
}

// The finish has sent the new best time and ghost; quitting at once would
// cut them off.
engine::Sequence AutopilotDirector::SettleThenQuit() {
    engine::WaitUntil settled = OnlineSetup::UntilOrAfter(OnlineSetup::Quiet());
    co_await settled;
    if (const LevelData* level = GameManager::CurrentLevel.Get()) {
        m_result->submitted = Leaderboard::IsSubmittedToServer(level->LeaderboardID);
    }
    m_phase = Phase::Done;
    engine::Application::Quit();
}
