#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the run's time on a UI text, until the in-level HUD lands.
class RaceTimerLabel : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> m_text;
};
