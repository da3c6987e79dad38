#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class FinishFlag;

// The finish line: the first time the kayak crosses it, the flag celebrates
// and the level run ends. A restart reloads the scene and with it the trigger.
class Trigger_LevelFinish : public engine::Behaviour {
public:
    // The kayak's first crossing of a finish in a scene with a run; the run
    // ends on it.
    static inline engine::Event<> OnFinishCrossed;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool Used() const { return m_used; }

private:
    bool m_used = false;
    engine::Ref<FinishFlag> m_finishFlag;
};
