#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"

// Relays the kayak body's collisions as a notification.
class PlayerCollisionProxy : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override { OnCollision.Raise(collision); }

    engine::Event<const engine::Collision&> OnCollision;
};
