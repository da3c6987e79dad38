#include "game/ingame_ui/StartRaceOnFirstPress.h"

#include "engine/input/Input.h"
#include "game/flow/GameManager.h"

void StartRaceOnFirstPress::Update() {
    GameManager* run = GameManager::Instance();
    if (run != nullptr && run->CurrentState() == GameManager::State::Prewarm &&
        engine::Input::GetPointerDown()) {
        run->StartGame();
    }
}
