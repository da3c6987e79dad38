#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/WorldTapTarget.h"

// On a tappable 3D object with a collider: a press and release over it opens
// the maker's page on the social network (ServicesConfig) outside the game.
class OpenFacebook : public engine::Behaviour, public engine::IWorldTapTarget {
public:
    // The tap over the object's collider.
    void OnTapped() { Open(); }

    // Opens the configured page; ButtonFacebook does the same.
    static void Open();
};
