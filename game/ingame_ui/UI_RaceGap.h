#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The live gap to the ghost of the run under the race clock: "-0.42" in
// green when ahead, "+0.31" in red when behind, ten times a second; hidden
// without a ghost and wherever its recording does not tell.
class UI_RaceGap : public engine::Behaviour {
public:
    // Seconds between two updates.
    static constexpr float kInterval = 0.1f;

    void Update() override;

    // Scene data: the badge shown with the gap, and its text.
    engine::Ref<engine::GameObject> m_badge;
    engine::Ref<engine::Text> m_text;

private:
    float m_timer = 0.0f;
};
