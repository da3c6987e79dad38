#include "game/ingame_ui/StartRaceOnFirstPress.h"

#include "engine/input/Input.h"
#include "game/progress/RaceState.h"

void StartRaceOnFirstPress::Update() {
    const RaceState* run = RaceState::Current();
    if (run != nullptr && run->CurrentState() == RaceState::State::Prewarm &&
        engine::Input::GetPointerDown()) {
        OnStartPressed.Raise();
    }
}
