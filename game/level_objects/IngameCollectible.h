#pragma once

#include "game/level_objects/Collectible.h"

// A coin on the river: paddling through its trigger volume adds one coin to
// the player's balance. The object stays active; only its look is hidden.
class IngameCollectible : public Collectible {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
