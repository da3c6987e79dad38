/*
 * Funnels a pointer press and a LevelStartRequest into one Press, which raises OnStartPressed only
 * in the Prewarm state, so taps during the race pass unnoticed.
 */
#include "game/ingame_ui/StartRaceOnFirstPress.h"

#include "engine/input/Input.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/progress/RaceState.h"

void StartRaceOnFirstPress::OnEnable() {
    m_startRequested = LevelStartRequest::OnRequested.Subscribe([this] { Press(); });
}

// The subscribed lambda holds this, so it is dropped here.
void StartRaceOnFirstPress::OnDisable() {
    LevelStartRequest::OnRequested.Unsubscribe(m_startRequested);
}

void StartRaceOnFirstPress::Update() {
    if (engine::Input::GetPointerDown()) {
        Press();
    }
}

void StartRaceOnFirstPress::Press() {
    const RaceState* run = RaceState::Current();
    if (run != nullptr && run->CurrentState() == RaceState::State::Prewarm) {
        OnStartPressed.Raise();
    }
}
