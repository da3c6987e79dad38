#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// Asks for a rewarded ad for coins once start-up has started the
// advertising service, as the boat shop's watch-an-ad button will, and logs
// what the player was given; the game goes on meanwhile. For seeing the
// advertising service (and its --ads setting) work before a screen offers
// an ad. Survives the scene changes of start-up.
class AdWatchDirector : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Sequence Watch();
};
