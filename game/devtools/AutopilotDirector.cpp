#include "game/devtools/AutopilotDirector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "game/devtools/Autopilot.h"
#include "game/devtools/LevelLauncher.h"
#include "game/devtools/OnlineSetup.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/RaceTiming.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/ResourceManager.h"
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

// 0 for the tutorial, N for "LevelN"; none for any other scene.
std::optional<int> LevelOfScene(std::string_view scene) {
    if (scene == SceneController::TutorialSceneName) {
        return 0;
    }
    constexpr std::string_view kPrefix = "Level";
    int level = 0;
    const char* end = scene.data() + scene.size();
    if (!scene.starts_with(kPrefix) ||
        std::from_chars(scene.data() + kPrefix.size(), end, level) != std::from_chars_result{end, {}}) {
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::string AutopilotDirector::Result::ToJson() const {
    const std::string levelText = level ? std::to_string(*level) : "null";
    char line[360];
    std::snprintf(line, sizeof line,
                  "{\"level\":%s,\"finished\":%s,\"time\":%.2f,\"stars\":%d,\"coins\":%d,\"continues\":%d,"
                  "\"frames\":%lld,\"ghost\":%s,\"ghostDistanceMean\":%.3f,\"ghostDistanceMax\":%.3f,"
                  "\"online\":%s,\"submitted\":%s,\"ghosts\":",
                  levelText.c_str(), finished ? "true" : "false", time, stars, coins, continues, frames,
                  ghost ? "true" : "false", ghostDistanceMean, ghostDistanceMax, online ? "true" : "false",
                  submitted ? "true" : "false");
    return line + GhostsToJson() + "}";
}

std::string AutopilotDirector::Result::GhostsToJson() const {
    engine::Json list = engine::Json::Array();
    for (const Ghost& raced : ghosts) {
        engine::Json entry = engine::Json::Object();
        entry.Set("name", raced.name);
        entry.Set("kind", std::string(NameOf(raced.kind)));
        entry.Set("gapMean", std::round(static_cast<double>(raced.gapMean) * 1000.0) / 1000.0);
        list.Push(std::move(entry));
    }
    return list.Dump();
}

void AutopilotDirector::Start() {
    DontDestroyOnLoad(gameObject());
    if (m_launch) {
        m_launchedLevel = m_launch->m_level;
    }
}

void AutopilotDirector::Update() {
    switch (m_phase) {
        case Phase::WaitingForRace:
            if (!LaunchPending() && NewRunAppeared()) {
                TakeOn(*GameManager::Instance());
            }
            break;
        case Phase::Racing:
            FollowRace();
            break;
        case Phase::Settling:
            break;
    }
}

// Until the launched level is up, the runs of the scenes before it (the
// tutorial start-up opened) are not raced. A launch that cannot happen
// ends a game the director drives.
bool AutopilotDirector::LaunchPending() {
    if (!m_launch) {
        return false;
    }
    if (m_launch->Arrived()) {
        m_launch = nullptr;
        return false;
    }
    if (m_launch->Failed()) {
        m_launch = nullptr;
        if (m_drivesTheGame) {
            SettleThenQuit();
            return true;
        }
        return false;
    }
    return true;
}

bool AutopilotDirector::NewRunAppeared() const {
    const GameManager* run = GameManager::Instance();
    return run != nullptr && run != m_run.Get() && Player::Instance() != nullptr;
}

void AutopilotDirector::TakeOn(GameManager& run) {
    m_run = run;
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    const RiverCourse* course = RiverCourse::Instance();
    if (course == nullptr) {
        engine::Log::Error("Level scene '" + scene + "' has no river course to follow");
        if (m_drivesTheGame) {
            SettleThenQuit();
        }
        return;
    }
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = course->LineToFollow();
    m_race = Race{};
    m_race.serial = ++m_races;
    m_race.level = LevelOfScene(scene);
    m_race.levelData = scene == SceneController::TutorialSceneName ? nullptr : GameManager::CurrentLevel;
    m_phase = Phase::Racing;
    // The single place that presses the start popup's button, as a player's tap would.
    if (m_drivesTheGame) {
        LevelStartRequest::Press();
    }
    if (run.CurrentState() == GameManager::State::Running) {
        BeginRace();
    }
}

void AutopilotDirector::BeginRace() {
    m_race.started = true;
    m_race.startCoins = ResourceManager::Coins();
    if (GhostPlayback* ghost = SceneGhost()) {
        m_race.ghost = true;
        StartSequence(MeasureGhostDistance(m_race.serial, ghost));
    }
}

// Once a frame while a race is taken on: it starts when its run leaves the
// start, and ends at the finish, when its run is gone, or (driving the
// game) when it takes too long.
void AutopilotDirector::FollowRace() {
    const GameManager* run = GameManager::Instance();
    const bool gone = run == nullptr || run != m_run.Get();
    if (!m_race.started) {
        if (gone) {
            m_phase = Phase::WaitingForRace;
        } else if (run->CurrentState() != GameManager::State::Prewarm) {
            BeginRace();
        }
        return;
    }
    ++m_race.frames;
    if (!gone) {
        m_race.time = run->Timer();
    }
    if (gone || (m_drivesTheGame && m_race.frames > kGiveUpFrames)) {
        EndRace(false);
    } else if (run->CurrentState() == GameManager::State::LevelEnd) {
        EndRace(true);
    }
}

// At the end of each frame in which both race: the kayak has taken this
// frame's physics steps and the ghost has followed this frame's race clock,
// so the distance is the one on the screen. Once the ghost has reached its
// last sample (up to one sample interval before the finish) it cheers and
// parks, and is no longer comparable.
engine::Sequence AutopilotDirector::MeasureGhostDistance(int serial, engine::Ref<GhostPlayback> ghost) {
    while (m_phase == Phase::Racing && m_race.serial == serial) {
        co_await engine::EndOfFrame();
        const GameManager* run = GameManager::Instance();
        const Player* kayak = Player::Instance();
        if (!ghost || !ghost->IsPlaying() || run == nullptr || kayak == nullptr ||
            run->CurrentState() != GameManager::State::Running) {
            continue;
        }
        const float distance =
            engine::Vector3::Distance(ghost->transform().position(), kayak->transform().position());
        m_race.ghostDistanceSum += distance;
        m_race.ghostDistanceMax = std::max(m_race.ghostDistanceMax, distance);
        ++m_race.ghostFrames;
    }
}

void AutopilotDirector::EndRace(bool finished) {
    m_result = Measure(m_race, finished);
    m_resultLevel = m_race.levelData;
    if (m_drivesTheGame) {
        SettleThenQuit();
        return;
    }
    m_phase = Phase::WaitingForRace;
}

AutopilotDirector::Result AutopilotDirector::Measure(const Race& race, bool finished) {
    Result result;
    result.level = race.level;
    result.finished = finished;
    result.frames = race.frames;
    result.time = race.time;
    if (race.levelData && finished) {
        result.stars = race.levelData->StarsFor(result.time);
    }
    result.coins = ResourceManager::Coins() - race.startCoins;
    result.ghost = race.ghost;
    if (race.ghostFrames > 0) {
        result.ghostDistanceMean =
            static_cast<float>(race.ghostDistanceSum / static_cast<double>(race.ghostFrames));
        result.ghostDistanceMax = race.ghostDistanceMax;
    }
    result.ghosts = MeasureGhostGaps();
    result.online = QuillSocial::Social::IsInitialized();
    return result;
}

std::vector<AutopilotDirector::Result::Ghost> AutopilotDirector::MeasureGhostGaps() {
    std::vector<Result::Ghost> ghosts;
    if (const RaceTiming* timing = RaceTiming::Instance()) {
        for (const RaceTiming::GhostGap& raced : timing->Ghosts()) {
            ghosts.push_back({raced.nick, raced.kind, raced.GapMean()});
        }
    }
    return ghosts;
}

AutopilotDirector::Result AutopilotDirector::Report() const {
    if (m_phase == Phase::Racing && m_race.started) {
        Result result = Measure(m_race, false);
        result.submitted =
            m_race.levelData && Leaderboard::IsSubmittedToServer(m_race.levelData->LeaderboardID);
        return result;
    }
    if (!m_result) {
        Result none;
        none.level = m_launchedLevel;
        return none;
    }
    Result result = *m_result;
    result.submitted = m_resultLevel && Leaderboard::IsSubmittedToServer(m_resultLevel->LeaderboardID);
    return result;
}

// The finish has sent the new best time and ghost; quitting at once would
// cut them off.
void AutopilotDirector::SettleThenQuit() {
    m_phase = Phase::Settling;
    StartSequence(Settle());
}

engine::Sequence AutopilotDirector::Settle() {
    engine::WaitUntil settled = OnlineSetup::UntilOrAfter(OnlineSetup::Quiet());
    co_await settled;
    engine::Application::Quit();
}
