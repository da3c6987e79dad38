#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// On the paddler model: turns the paddle clips' blade-in-water events into
// notifications.
class PlayerAnimationProxy : public engine::Behaviour {
public:
    // The functions the paddle clips' events call.
    static constexpr std::string_view kLeftPaddleEvent = "LeftPaddle";
    static constexpr std::string_view kRightPaddleEvent = "RightPaddle";

    void LeftPaddle() { OnLeftPaddle.Raise(); }
    void RightPaddle() { OnRightPaddle.Raise(); }

    void OnAnimationEvent(std::string_view function) override {
        if (function == kLeftPaddleEvent) {
            LeftPaddle();
        } else if (function == kRightPaddleEvent) {
            RightPaddle();
        }
    }

    engine::Event<> OnLeftPaddle;
    engine::Event<> OnRightPaddle;
    engine::Ref<engine::Transform> PaddlePosLeft;
    engine::Ref<engine::Transform> PaddlePosRight;
};
