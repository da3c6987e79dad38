#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Stands in for the level start popup until the in-level UI lands: the
// first press anywhere starts the race, and so does a LevelStartRequest (the
// popup's start button pressed by the keyboard or the autopilot).
class StartRaceOnFirstPress : public engine::Behaviour {
public:
    // A press while the run waits for its start; the run starts on it.
    static inline engine::Event<> OnStartPressed;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press();

    engine::EventToken m_startRequested = 0;
};
