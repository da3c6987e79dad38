#pragma once

#include <vector>

#include "engine/input/TapTarget.h"
#include "engine/ui/ScreenElements.h"

namespace engine {

// Finds what a script's tap target names among the shown elements. Each
// link keeps the shown elements it matches below those the link before it
// kept (anywhere below, not only children), in screen order: top edge first
// (the highest on screen), then left edge, then draw order. A link's [i]
// keeps only its i-th match.
class TapMatcher {
public:
    using Element = ScreenElements::Element;

    // The elements the whole chain matches, in screen order; empty when none.
    static std::vector<const Element*> Match(const ScreenElements& screen, const TapTarget& target);

private:
    static bool MatchesLink(const Element& element, const TapTarget::Link& link);
    static bool IsBelowAny(const Element& element, const std::vector<const Element*>& above);
    static void SortInScreenOrder(std::vector<const Element*>& elements);
};

}  // namespace engine
