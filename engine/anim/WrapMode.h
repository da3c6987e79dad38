#pragma once

namespace engine {

// What an animation state does when its time runs past the clip's length.
enum class WrapMode {
    Default,       // a state: the clip's mode; a clip: Once
    Once,          // stops at the end (disabled, time back to 0), holding the last frame
    Loop,          // starts over from the beginning
    PingPong,      // plays backwards to the beginning, then forwards again
    ClampForever,  // keeps playing on the last frame
};

}  // namespace engine
