#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode { LeftArrow, RightArrow, UpArrow, DownArrow, Space, Escape, Return, Count };

// The input state of the current frame: keys and the primary pointer (a
// touch, or the left mouse button). The platform layer feeds it before each
// frame; tests and scripts inject the same calls.
class Input {
public:
    static bool GetKey(KeyCode key) { return State().held[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return State().pressed[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return State().released[Index(key)]; }

    // Whether the primary pointer is held on the screen, and where (pixels).
    static bool IsPointerHeld() { return State().pointerHeld; }
    static Vector2 pointerPosition() { return State().pointerPosition; }

    // Feeding (platform, tests): key and pointer changes of this frame.
    static void SetKey(KeyCode key, bool held);
    static void SetPointer(bool held, const Vector2& position);
    // Clears the per-frame pressed/released marks; called once a frame has run.
    static void EndFrame();
    static void Reset() { State() = {}; }

private:
    struct InputState {
        std::array<bool, static_cast<size_t>(KeyCode::Count)> held{};
        std::array<bool, static_cast<size_t>(KeyCode::Count)> pressed{};
        std::array<bool, static_cast<size_t>(KeyCode::Count)> released{};
        bool pointerHeld = false;
        Vector2 pointerPosition;
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static InputState& State() {
        static InputState state;
        return state;
    }
};

}  // namespace engine
