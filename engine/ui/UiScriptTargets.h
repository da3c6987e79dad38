#pragma once

#include "engine/input/ScriptTargets.h"
#include "engine/ui/ScreenElements.h"

namespace engine {

// The UI's answers to a script's tap and dump-ui (InputScript): the shown
// elements of every canvas and the 3D tap targets (ScreenElements), found by
// TapMatcher. A UI element is ready for a tap when the UI takes input (the
// current EventSystem is on; popup managers switch it off while their popups
// animate), and a tap at its centre reaches an interactable handler that is
// the element, inside it or around it, not something covering it. A 3D
// target is ready whenever the UI takes input (or there is no UI at all).
class UiScriptTargets final : public ScriptTargets {
public:
    std::optional<Vector2> FindTapPoint(const TapTarget& target) override;
    std::string DescribeTappable() override;
    // Each line: ui: {"path":…,"components":[…],"rect":[x,y,w,h],"text":…,
    // "interactable":…}, the rectangle in whole pixels from the top left.
    void Dump(std::ostream& out) override;

private:
    using Element = ScreenElements::Element;

    static bool UiTakesInput();
    static bool IsReady(const Element& element);
    static bool IsInteractable(const Element& element);

    ScreenElements m_screen;
};

}  // namespace engine
