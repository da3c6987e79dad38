#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/LevelData.h"

// The level run as the rest of the game reads it: the level chosen on the
// map, and the run of the scene with its state, its clock and whether it was
// continued. The run's owner (GameManager) derives from it and is the only
// one to write it; the kayak, the ghosts, the level objects and the screens
// read it through Current() and never call the owner.
class RaceState {
public:
    enum class State { Prewarm = 0, Running = 1, LevelEnd = 2 };

    // The level chosen on the map; survives scene changes, empty in the
    // tutorial and after a progress wipe.
    static inline engine::Ref<LevelData> CurrentLevel;

    // Makes `levelData` the current level and stores it as the last opened one.
    static void SetLevel(LevelData& levelData);

    // The run of the active scene; nullptr where there is none (start-up, the
    // map) and once its owner is destroyed.
    static const RaceState* Current();

    State CurrentState() const { return m_state; }
    // Seconds of game time spent Running; a continue keeps what was run.
    float Timer() const { return m_timer; }
    // A continue in this scene put the run back on a checkpoint.
    bool ContinueUsed() const { return m_continueUsed; }

protected:
    // Makes this the current run for as long as `owner` lives.
    void Publish(engine::Component& owner);

    State m_state = State::Prewarm;
    float m_timer = 0.0f;
    bool m_continueUsed = false;

private:
    static inline engine::Ref<engine::Component> s_owner;
    static inline const RaceState* s_current = nullptr;
};
