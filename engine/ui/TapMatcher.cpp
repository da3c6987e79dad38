/*
 * Resolves a tap target by narrowing a set link by link. Each link scans the whole element list
 * again, and from the second link on an element must also have one of the previous link's
 * survivors among its ancestors. The returned pointers lead into the list held by `screen`, so
 * they last only as long as that list stays unchanged.
 */
#include "engine/ui/TapMatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<const TapMatcher::Element*> TapMatcher::Match(const ScreenElements& screen,
                                                          const TapTarget& target) {
    std::vector<const Element*> kept;
    for (size_t linkIndex = 0; linkIndex < target.links.size(); ++linkIndex) {
        const TapTarget::Link& link = target.links[linkIndex];
        std::vector<const Element*> matches;
        for (const Element& element : screen.elements()) {
            if (MatchesLink(element, link) && (linkIndex == 0 || IsBelowAny(element, kept))) {
                matches.push_back(&element);
            }
        }
        SortInScreenOrder(matches);
        // Counts from 1 in the sorted order, so sorting must come first; 0 keeps every match. With
        // three matches, 2 keeps matches[1], while 4 leaves nothing, and then no later link can
        // match either.
        if (link.index > 0) {
            matches = static_cast<size_t>(link.index) <= matches.size()
                          ? std::vector<const Element*>{matches[static_cast<size_t>(link.index) - 1]}
                          : std::vector<const Element*>{};
        }
        kept = std::move(matches);
    }
    return kept;
}

bool TapMatcher::MatchesLink(const Element& element, const TapTarget::Link& link) {
    return ScreenElements::IsCalled(*element.object, link.name) &&
           (!link.text || ScreenElements::ShowsText(*element.object, *link.text));
}

bool TapMatcher::IsBelowAny(const Element& element, const std::vector<const Element*>& above) {
    // Starts at the parent, so an element never counts as below itself.
    for (const Transform* parent = element.object->transform().parent(); parent != nullptr;
         parent = parent->parent()) {
        const GameObject* ancestor = &parent->gameObject();
        if (std::any_of(above.begin(), above.end(),
                        [&](const Element* a) { return a->object == ancestor; })) {
            return true;
        }
    }
    return false;
}

// Whole pixels, so elements of one row that differ by a fraction still sort
// left to right.
void TapMatcher::SortInScreenOrder(std::vector<const Element*>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const Element* a, const Element* b) {
        // Rounding before comparing keeps the order consistent, which a tolerance between raw
        // values would not. Tops of 99.6 and 100.4 both become 100, and the left edge decides.
        const long topA = std::lround(a->rect.y + a->rect.height);
        const long topB = std::lround(b->rect.y + b->rect.height);
        if (topA != topB) {
            return topA > topB;
        }
        return std::lround(a->rect.x) < std::lround(b->rect.x);
    });
}

}  // namespace engine
