#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/GameManager.h"

class OnlineSetup;

// Opens one level through the game's own flow, as a designer testing it
// expects, whether or not the tutorial was finished: once start-up has sent
// the player on (to the tutorial or the map) and the online setup (if any)
// is ready, it makes the level the current level as the map does and loads
// its scene behind the loading curtain. The level's run then waits at its
// start popup. Survives the scene changes it causes.
class LevelLauncher : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // 0 opens the tutorial.
    int m_level = 1;
    // Waited for before the level loads; none: the level loads at once.
    engine::Ref<OnlineSetup> m_online;

    std::string SceneName() const;
    // The level's scene is up and the run of the scene before it is gone,
    // so the scene's run is the launched one. Asked, not kept: it holds from
    // the frame the level's scene loads.
    bool Arrived() const;
    // There is no such level (logged); the player stays where start-up went.
    bool Failed() const { return m_phase == Phase::Failed; }

private:
    enum class Phase { WaitingForStartUp, Loading, Failed };

    void Load();

    Phase m_phase = Phase::WaitingForStartUp;
    engine::Ref<GameManager> m_previousRun;
};
