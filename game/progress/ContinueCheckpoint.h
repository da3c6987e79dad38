#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A place on the river where a run can go on after a continue. The
// checkpoint's own position is what the nearest checkpoint is measured to;
// the node gives the kayak's pose after the continue.
class ContinueCheckpoint : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::Transform> CheckpointNode;
};
