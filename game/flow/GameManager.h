#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/progress/LevelData.h"

// One attempt at a level, from the scene load to the finish line: the run's
// state, its timer, the pause, and the level the map chose.
class GameManager : public engine::SingletonBehaviour<GameManager> {
public:
    enum class State { Prewarm = 0, Running = 1, LevelEnd = 2 };

    // The level chosen on the map; survives scene changes, empty in the
    // tutorial and after a progress wipe.
    static inline engine::Ref<LevelData> CurrentLevel;

    static void SetLevel(LevelData& levelData);

    void Start() override;
    void Update() override;

    // Releases the kayak and starts the clock; the first start of the scene
    // also starts the ghosts and the recorder.
    void StartGame();
    // The finish: stops the recorder, then saves the time for the current
    // level (not in the tutorial) and lets the kayak and camera celebrate.
    void OnLevelEnd();
    void OnContinue();
    void OnPause();
    void OnUnpause();

    State CurrentState() const { return m_state; }
    float Timer() const { return m_timer; }
    bool Paused() const { return m_paused; }

protected:
    void AwakeSingleton() override;

private:
    void SaveScore() const;

    State m_state = State::Prewarm;
    float m_timer = 0.0f;
    bool m_paused = false;
};
