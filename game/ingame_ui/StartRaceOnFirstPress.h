#pragma once

#include "engine/core/Behaviour.h"

// Stands in for the level start popup until the in-level UI lands: the
// first press anywhere starts the race.
class StartRaceOnFirstPress : public engine::Behaviour {
public:
    void Update() override;
};
