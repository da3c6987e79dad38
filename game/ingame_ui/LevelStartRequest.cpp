#include "game/ingame_ui/LevelStartRequest.h"

#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/progress/RaceState.h"

bool LevelStartRequest::Press() {
    const RaceState* run = RaceState::Current();
    const UI_Ingame* ui = UI_Ingame::Instance();
    if (run == nullptr || run->CurrentState() != RaceState::State::Prewarm || ui == nullptr ||
        !ui->Popup_Prewarm) {
        return false;
    }
    ui->Popup_Prewarm->StartGame();
    return true;
}
