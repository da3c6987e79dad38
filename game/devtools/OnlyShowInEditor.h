#pragma once

#include "engine/core/Behaviour.h"

// Marks a level designer's aid (a guide, a helper shape) that only a scene
// editor should show. The game has no editor, so wherever it runs the aid
// hides itself as it starts.
class OnlyShowInEditor : public engine::Behaviour {
public:
    void Start() override;
};
