#pragma once

#include <string>

namespace engine {

// A named call at a time of a clip: every component of the animated object
// receives OnAnimationEvent(functionName) when a playing state passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

}  // namespace engine
