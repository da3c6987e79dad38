#include "engine/input/Input.h"

namespace engine {

void Input::SetKey(KeyCode key, bool held) {
    InputState& state = State();
    const size_t i = Index(key);
    if (state.held[i] == held) {
        return;
    }
    state.held[i] = held;
    (held ? state.pressed : state.released)[i] = true;
}

void Input::SetPointer(bool held, const Vector2& position) {
    State().pointerHeld = held;
    State().pointerPosition = position;
}

void Input::EndFrame() {
    State().pressed.fill(false);
    State().released.fill(false);
}

}  // namespace engine
