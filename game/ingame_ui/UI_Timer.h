#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The race clock: the run's time on a text, every frame (1:05.43).
class UI_Timer : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<engine::Text> m_text;  // scene data
};
