#pragma once

#include "engine/core/SingletonBehaviour.h"
#include "game/kayak/IngameCamera.h"

// A level's three camera framings: the start, the race and the finish.
class LevelCameraParameters : public engine::SingletonBehaviour<LevelCameraParameters> {
public:
    IngameCamera::Parameters PrewarmParams;
    IngameCamera::Parameters RunningParams;
    IngameCamera::Parameters LevelEndParams;
};
