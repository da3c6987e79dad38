#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TapTarget.h"
#include "engine/ui/UiScriptTargets.h"

namespace testsupport {

// A script's `tap` as a test makes it: the chain names the target
// ("Popup_Settings/Button=More games"), the press and release land at its
// centre and one frame runs. False, with nothing pressed, when the target is
// not ready (missing, hidden, or its popup manager still animating).
inline bool ScriptTap(engine::Engine& engine, const std::string& chain, float frameSeconds = 1.0f / 60.0f) {
    std::string error;
    const std::optional<engine::TapTarget> target = engine::TapTarget::Parse(chain, error);
    EXPECT_TRUE(target) << error;
    engine::UiScriptTargets targets;
    const std::optional<engine::Vector2> point = target ? targets.FindTapPoint(*target) : std::nullopt;
    if (point) {
        engine::Input::SetPointer(true, *point);
        engine::Input::SetPointer(false, *point);
        engine.RunFrame(frameSeconds);
    }
    return point.has_value();
}

}  // namespace testsupport
