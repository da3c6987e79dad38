/*
 * Gathers changes in pending fields until BeginFrame publishes them as the frame's presses,
 * releases and text. Held flags and the pointer position change as soon as they are fed.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::SetKey(KeyCode key, bool held) {
    InputState& state = State();
    const size_t i = Index(key);
    // A repeated state is no change, so it cannot produce another press. Down and up between two
    // frames set both pending flags, so neither edge is lost.
    if (state.held[i] == held) {
        return;
    }
    state.held[i] = held;
    (held ? state.pendingPressed : state.pendingReleased)[i] = true;
}

void Input::SetPointer(bool held, const Vector2& position) {
    InputState& state = State();
    state.pointerPosition = position;
    if (state.pointerHeld == held) {
        return;
    }
    state.pointerHeld = held;
    (held ? state.pendingPointerPressed : state.pendingPointerReleased) = true;
}

void Input::AddTextInput(std::string_view utf8) {
    State().pendingText.append(utf8);
}

void Input::BeginFrame() {
    InputState& state = State();
    state.pressed = state.pendingPressed;
    state.released = state.pendingReleased;
    state.pendingPressed.fill(false);
    state.pendingReleased.fill(false);
    state.pointerPressed = state.pendingPointerPressed;
    state.pointerReleased = state.pendingPointerReleased;
    state.pendingPointerPressed = false;
    state.pendingPointerReleased = false;
    // Swapping reuses both string buffers.
    state.text.swap(state.pendingText);
    state.pendingText.clear();
}

}  // namespace engine
