#pragma once

#include "game/flow/SingletonBehaviour.h"

// One per level scene: creates the scene's ghost and starts ghost playback
// and recording for the level run.
class GhostInitializer : public SingletonBehaviour<GhostInitializer> {
public:
    void StartPlayback();
    void StartRecord();
    void StopRecord();
};
