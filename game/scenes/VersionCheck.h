#pragma once

#include "engine/core/Behaviour.h"

// Wipes stored progress written by an older data version, before anything
// else of the start-up scene reads it.
class VersionCheck : public engine::Behaviour {
public:
    static constexpr int Version = 2;

    void Awake() override;
};
