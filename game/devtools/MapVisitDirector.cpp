/*
 * Runs one sequence from start-up to quitting: it loads the map, gives its requests time to go
 * out, waits for them to end and records the outcome. That outcome is written just before the
 * quit, so Visited() is false until then.
 */
#include "game/devtools/MapVisitDirector.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/OnlineSetup.h"
#include "game/scenes/SceneController.h"

namespace {

bool InScene(std::string_view scene) {
    return engine::SceneManager::GetActiveScene().name() == scene;
}

}  // namespace

void MapVisitDirector::Start() {
    DontDestroyOnLoad(gameObject());
    StartSequence(Visit());
}

engine::Sequence MapVisitDirector::Visit() {
    co_await engine::WaitUntil([this] {
        const std::string& scene = engine::SceneManager::GetActiveScene().name();
        return !scene.empty() && scene != SceneController::InitSceneName && (!m_online || m_online->Ready());
    });
    SceneController::LoadMenu(LoadingStyle::Instant);
    co_await engine::WaitUntil([] { return InScene(SceneController::MenuSceneName); });
    // Before the map has sent anything, nothing is in flight either, so the quiet check must not
    // begin earlier.
    co_await engine::WaitSeconds(kSettleAfterSeconds);
    engine::WaitUntil settled = OnlineSetup::UntilOrAfter(OnlineSetup::Quiet());
    co_await settled;
    // The wait above also ends at its deadline, so the state is asked again to tell settled from
    // timed out.
    m_visited = OnlineSetup::NothingInFlight();
    if (!m_visited) {
        engine::Log::Error("The map's requests to the social service did not settle in time");
    }
    engine::Application::Quit();
}
