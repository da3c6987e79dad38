#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// On the paddler model: turns the paddle clips' blade-in-water events into
// notifications.
class PlayerAnimationProxy : public engine::Behaviour {
public:
    void LeftPaddle() { OnLeftPaddle.Raise(); }
    void RightPaddle() { OnRightPaddle.Raise(); }

    engine::Event<> OnLeftPaddle;
    engine::Event<> OnRightPaddle;
    engine::Ref<engine::Transform> PaddlePosLeft;
    engine::Ref<engine::Transform> PaddlePosRight;
};
