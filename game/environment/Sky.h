#pragma once

#include "engine/core/Behaviour.h"

// The sky dome, on an object with a mesh renderer: it travels with the kayak
// so that the player never comes closer to the horizon; its rotation stays.
// Without a kayak in the scene it stays where it was built.
class Sky : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    float m_heightOffset = 0.0f;  // metres: the dome's centre above the kayak
};
