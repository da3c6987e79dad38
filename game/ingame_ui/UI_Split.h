#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// At each checkpoint passed, for two race seconds: the run's time there
// against the best run's at the same checkpoint ("-0.16" green, "+0.20"
// red), with the checkpoint's number and the run's time; without a best
// run's time there, the run's time alone.
class UI_Split : public engine::Behaviour {
public:
    void Update() override;

    // Scene data: the badge shown with a split, its gap and its caption.
    engine::Ref<engine::GameObject> m_badge;
    engine::Ref<engine::Text> m_gap;
    engine::Ref<engine::Text> m_caption;

private:
    void Show(int checkpoint, float time, float best);
    void ShowWithoutBest(int checkpoint, float time);

    int m_shown = 0;  // the checkpoint on show, 0 for none
};
