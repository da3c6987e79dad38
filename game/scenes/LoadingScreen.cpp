#include "game/scenes/LoadingScreen.h"

#include "game/scenes/SceneController.h"

// Far from every scene's content, so the curtain never mixes with a level.
static constexpr engine::Vector3 kParkingPosition{1000.0f, 1000.0f, 1000.0f};

void LoadingScreen::Start() {
    transform().SetPosition(kParkingPosition);
    DontDestroyOnLoad(gameObject());
}

void LoadingScreen::StartLoad(std::string scene) {
    StartSequence(Load(std::move(scene)));
}

engine::Sequence LoadingScreen::Load(std::string scene) {
    co_await engine::WaitSeconds(kCloseSeconds);
    SceneController::DoLoad(scene);
    co_await engine::WaitSeconds(kOpenSeconds);
    Destroy(gameObject());
}
