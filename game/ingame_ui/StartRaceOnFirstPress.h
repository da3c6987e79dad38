#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Stands in for the level start popup until the in-level UI lands: the
// first press anywhere starts the race.
class StartRaceOnFirstPress : public engine::Behaviour {
public:
    // A press while the run waits for its start; the run starts on it.
    static inline engine::Event<> OnStartPressed;

    void Update() override;
};
