#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/progress/RaceState.h"

// One attempt at a level, from the scene load to the finish line: the run's
// state, its timer, the pause, and the level the map chose. It tells the
// kayak, the camera, the ghosts and the level's screens, in order, when the
// run starts and ends; what lies below it reads the run through RaceState
// and asks for a start, a pause, a continue or an end through the events it
// answers.
class GameManager : public engine::SingletonBehaviour<GameManager>, public RaceState {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Releases the kayak and starts the clock; the first start of the scene
    // also starts the ghosts and the recorder.
    void StartGame();
    // The finish: the end popup notes the previous best and the recorder
    // stops, then the time is saved for the current level and the end popup
    // follows (in the tutorial, its own end instead), and the kayak and
    // camera celebrate.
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
    // The current level, unless this run is the tutorial's: nullptr then,
    // and when the scene was opened without the map.
    static const LevelData* LevelOfTheRun();

    bool m_paused = false;
    // Start, pause, resume, continue and finish, in that order.
    std::array<engine::EventToken, 5> m_subscriptions{};
};
