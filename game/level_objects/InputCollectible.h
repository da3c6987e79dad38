#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/WorldTapTarget.h"
#include "game/level_objects/Collectible.h"

class CustomHelmet;
class CustomPaddle;

// A helmet, a paddle or both hidden in a level, collected by tapping it on
// the screen (the level camera's WorldRaycaster calls Collect). The prize
// becomes the player's for good at once; an owned prize is never shown again.
// Scripts find it as a 3D tap target.
class InputCollectible : public Collectible, public engine::IWorldTapTarget {
public:
    void Start() override;
    // Repeated calls, from one tap through several colliders or from later
    // taps, do nothing.
    void Collect() override;

    // Catalogue items; either, or both.
    engine::Ref<CustomHelmet> m_prizeHelmet;
    engine::Ref<CustomPaddle> m_prizePaddle;

private:
    bool IsOwned() const;
    void GiveHelmet(const CustomHelmet& helmet);
    void GivePaddle(const CustomPaddle& paddle);
};
