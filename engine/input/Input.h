#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

// The keys the game and its developer tools read; digits are the main row's.
enum class KeyCode {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
    Backspace,
    LeftAlt,
    Alpha1,
    Alpha2,
    Alpha3,
    D,
    F,
    R,
    T,
    F3,
    Count
};

// The input state of the current frame: keys, the primary pointer (the first
// touch, or the left mouse button) and typed text. The platform (or a test,
// or a script) feeds changes between frames; the input module publishes them
// at the frame's start, so "down this frame" and "up this frame" hold for
// exactly one frame.
// Screen positions are pixels, origin bottom left.
class Input {
public:
    static bool GetKey(KeyCode key) { return State().held[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return State().pressed[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return State().released[Index(key)]; }

    static bool IsPointerHeld() { return State().pointerHeld; }
    static bool GetPointerDown() { return State().pointerPressed; }
    static bool GetPointerUp() { return State().pointerReleased; }
    static Vector2 pointerPosition() { return State().pointerPosition; }

    // Text typed since the last frame (UTF-8).
    static const std::string& textInput() { return State().text; }

    // Feeding, between frames.
    static void SetKey(KeyCode key, bool held);
    static void SetPointer(bool held, const Vector2& position);
    static void AddTextInput(std::string_view utf8);

    // Publishes what was fed since the last frame; InputModule calls it first
    // thing in the frame.
    static void BeginFrame();
    static void Reset() { State() = {}; }

private:
    using KeyFlags = std::array<bool, static_cast<size_t>(KeyCode::Count)>;

    struct InputState {
        KeyFlags held{};
        KeyFlags pressed{};
        KeyFlags released{};
        KeyFlags pendingPressed{};
        KeyFlags pendingReleased{};
        bool pointerHeld = false;
        bool pointerPressed = false;
        bool pointerReleased = false;
        bool pendingPointerPressed = false;
        bool pendingPointerReleased = false;
        Vector2 pointerPosition;
        std::string text;
        std::string pendingText;
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static InputState& State() {
        static InputState state;
        return state;
    }
};

}  // namespace engine
