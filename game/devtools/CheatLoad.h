#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A scene redirect for testing a scene from the start-up flow: placed in a
// scene, it loads the scene it names as it starts, at once and without the
// loading curtain.
class CheatLoad : public engine::Behaviour {
public:
    // Copied from the last CheatLoad to start; nothing in the game reads it.
    static inline bool MaterialSwitchEnabled = true;

    // Takes the fields the scene set after creating the component.
    void Start() override;

    std::string m_scene;  // the scene's name
    bool m_materialSwitchEnabled = true;
};
