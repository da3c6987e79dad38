#pragma once

#include "engine/core/Behaviour.h"

// A button's target: opens the maker's page on the social network.
class ButtonFacebook : public engine::Behaviour {
public:
    // Wire the button's click here.
    void OpenFacebook();
};
