/*
 * Turns the player's first entry into the trigger into a finish: a latch is set, the flag found at
 * the start celebrates, and the crossing event is raised if there is a level run.
 */
#include "game/level_objects/Trigger_LevelFinish.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/level_objects/FinishFlag.h"
#include "game/progress/RaceState.h"

void Trigger_LevelFinish::Start() {
    m_finishFlag = FindObjectOfType<FinishFlag>();
    if (!m_finishFlag) {
        engine::Log::Warning("The finish '" + name() +
                             "' found no finish flag; the finish will not be celebrated");
    }
}

// Later crossings, for example after being pushed back, do nothing.
void Trigger_LevelFinish::OnTriggerEnter(engine::Collider& other) {
    if (m_used || !other.CompareTag("Player")) {
        return;
    }
    // Set before the flag and the event run, so nothing they cause can count as another crossing.
    m_used = true;
    if (m_finishFlag) {
        m_finishFlag->OnFinish();
    }
    if (RaceState::Current() == nullptr) {
        engine::Log::Error("The kayak crossed the finish '" + name() + "' but there is no level run to end");
        return;
    }
    OnFinishCrossed.Raise();
}
