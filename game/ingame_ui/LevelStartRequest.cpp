#include "game/ingame_ui/LevelStartRequest.h"

#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/progress/RaceState.h"

// Only a shown start popup is pressed: after a continue the run waits at
// its start while the continue popup still leaves, and a start then would
// let the start popup open over the race.
bool LevelStartRequest::Press() {
    const RaceState* run = RaceState::Current();
    const UI_Ingame* ui = UI_Ingame::Instance();
    if (run == nullptr || run->CurrentState() != RaceState::State::Prewarm || ui == nullptr ||
        !ui->Popup_Prewarm || !ui->Popup_Prewarm->IsShown()) {
        return false;
    }
    ui->Popup_Prewarm->StartGame();
    return true;
}
