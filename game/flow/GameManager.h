#pragma once

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/progress/RaceState.h"

// One attempt at a level, from the scene load to the finish line: the run's
// state, its timer, the pause, and the level the map chose. It tells the
// kayak, the camera and the ghosts, in order, when the run starts and ends;
// what lies below it reads the run through RaceState and asks for a start
// or an end through the events it answers.
class GameManager : public engine::SingletonBehaviour<GameManager>, public RaceState {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Releases the kayak and starts the clock; the first start of the scene
    // also starts the ghosts and the recorder.
    void StartGame();
    // The finish: stops the recorder, then saves the time for the current
    // level (not in the tutorial) and lets the kayak and camera celebrate.
    void OnLevelEnd();
    void OnContinue();
    void OnPause();
    void OnUnpause();

    bool Paused() const { return m_paused; }

protected:
    void AwakeSingleton() override;

private:
    void TakeContinueFromCheckpoints();
    void SaveScore() const;

    bool m_paused = false;
    engine::EventToken m_startPressed = 0;
    engine::EventToken m_finishCrossed = 0;
};
