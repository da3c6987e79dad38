#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/TapTarget.h"
#include "engine/ui/UiScriptTargets.h"

namespace testsupport {

// Taps what a script's `tap TARGET` would, as soon as it is ready (shown,
// interactable, the UI taking input): a press in one frame and the release
// in the next, each followed by `frame`. False when it was not ready within
// `maxFrames`.
inline bool TapByName(std::string_view target, const std::function<void()>& frame, int maxFrames = 600) {
    std::string error;
    const std::optional<engine::TapTarget> chain = engine::TapTarget::Parse(target, error);
    if (!chain) {
        return false;
    }
    engine::UiScriptTargets screen;
    for (int waited = 0; waited <= maxFrames; ++waited) {
        if (const std::optional<engine::Vector2> point = screen.FindTapPoint(*chain)) {
            engine::Input::SetPointer(true, *point);
            frame();
            engine::Input::SetPointer(false, *point);
            frame();
            return true;
        }
        frame();
    }
    return false;
}

}  // namespace testsupport
