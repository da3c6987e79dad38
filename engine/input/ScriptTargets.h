#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "engine/input/TapTarget.h"
#include "engine/math/Vector2.h"

namespace engine {

// What a script's `tap` and `dump-ui` see of the screen. The input script
// only asks; the UI answers (UiScriptTargets), so input knows nothing of
// canvases or popups.
class ScriptTargets {
public:
    virtual ~ScriptTargets() = default;

    // The point to tap (pixels, origin bottom left) when the target is ready
    // now: shown, interactable, and the UI taking input. nullopt: not yet.
    virtual std::optional<Vector2> FindTapPoint(const TapTarget& target) = 0;
    // The elements a tap could reach now, one per line, for the message of a
    // tap that never became ready.
    virtual std::string DescribeTappable() = 0;
    // One line per shown element: "ui: " and a JSON object.
    virtual void Dump(std::ostream& out) = 0;
};

}  // namespace engine
