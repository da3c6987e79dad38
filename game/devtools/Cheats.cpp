/*
 * Turns key presses into calls on the player, the run and the scene controller, polled in Update
 * with no state kept between frames. The arrow keys are read in every build, while the Left Alt
 * set is compiled in only when KAYAK_CHEATS is nonzero. The player and the run are looked up
 * afresh each time, so their keys do nothing while either is absent.
 */
#include "game/devtools/Cheats.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "game/progress/RaceState.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/SceneController.h"

using engine::Input;
using engine::KeyCode;

// Set by the build: 1 carries the Alt cheats, 0 (release builds) leaves them out.
#ifndef KAYAK_CHEATS
#error "KAYAK_CHEATS must be defined to 0 or 1 by the build"
#endif

namespace {

void PaddleWithArrow(KeyCode key, Player::Direction direction) {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Press is handled before release, so if both are reported in one frame the paddle ends up
    // released.
    if (Input::GetKeyDown(key)) {
        player->SetPaddling(direction, true);
    }
    if (Input::GetKeyUp(key)) {
        player->SetPaddling(direction, false);
    }
}

void StartWithArrows() {
    const RaceState* run = RaceState::Current();
    // Only a run still in Prewarm takes the request; later in the race the arrows just paddle.
    if (run != nullptr && run->CurrentState() == RaceState::State::Prewarm &&
        (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow))) {
        LevelStartRequest::OnRequested.Raise();
    }
}

#if KAYAK_CHEATS
// Compiled under the same condition as its call in Update, so the two conditions must change
// together.
void AltCheats() {
    if (!Input::GetKey(KeyCode::LeftAlt)) {
        return;
    }
    // Reacts to the press alone, so holding R does not restart again each frame.
    if (Input::GetKeyDown(KeyCode::R)) {
        SceneController::Restart();
    }
    if (GameManager* run = GameManager::Instance(); run != nullptr && Input::GetKeyDown(KeyCode::F)) {
        run->OnLevelEnd();
    }
    if (Input::GetKey(KeyCode::D)) {
        SceneController::WipeProgressAndRestart();
    }
    constexpr std::pair<KeyCode, int> kCoinKeys[] = {
        {KeyCode::Alpha1, 1}, {KeyCode::Alpha2, 10}, {KeyCode::Alpha3, 100}};
    // Each key is tested on its own: 1 and 3 pressed in the same frame add 101 coins.
    for (const auto& [key, coins] : kCoinKeys) {
        if (Input::GetKeyDown(key)) {
            ResourceManager::AddCoins(coins);
        }
    }
    if (Input::GetKeyDown(KeyCode::T)) {
        engine::Time::SetTimeScale(Cheats::kFastTimeScale);
    }
    if (Input::GetKeyUp(KeyCode::T)) {
        engine::Time::SetTimeScale(1.0f);
    }
}
#endif

}  // namespace

bool Cheats::AltCheatsBuiltIn() {
    return KAYAK_CHEATS != 0;
}

// In the order the keys are read: paddling first, so that an arrow that
// starts the level also strokes on its side.
void Cheats::Update() {
    PaddleWithArrow(KeyCode::LeftArrow, Player::Direction::Left);
    PaddleWithArrow(KeyCode::RightArrow, Player::Direction::Right);
    StartWithArrows();
#if KAYAK_CHEATS
    AltCheats();
#endif
}
