#pragma once

#include <vector>

#include "content/levels/LevelDescription.h"
#include "engine/math/Vector3.h"

namespace content {

// Where everything of the map lies. The levels follow one another up the map
// (+z) on the river, which winds left and right; each level owns a band of
// the landscape around its node, in its own theme. Metres.
class MapLayout {
public:
    static constexpr float kNodeSpacing = 16.0f;    // along z, between neighbouring levels
    static constexpr float kRiverHalfWidth = 3.6f;  // of the drawn river
    static constexpr float kMargin = 90.0f;         // landscape beyond the first and last level, and aside
    static constexpr float kHalfBreadth = 95.0f;    // of the landscape across the map, from its middle

    // `themes`: the landscape of each level, level 1 first.
    explicit MapLayout(std::vector<LevelThemeType> themes);

    int levelCount() const { return static_cast<int>(m_themes.size()); }
    // The node of level `index` (1 first), on the river.
    engine::Vector3 NodePosition(int index) const;
    // The river's middle at `z`.
    float RiverX(float z) const;
    // Metres from `point` to the nearer edge of the river, across it; negative over the water.
    float BeyondRiver(const engine::Vector3& point) const;
    // The level whose band holds `z` (the first and last reach to the ends).
    int LevelAt(float z) const;
    LevelThemeType ThemeAt(float z) const;
    LevelThemeType ThemeOf(int index) const;
    // Where the band of level `index` begins, half way from the level before.
    float BandStart(int index) const;
    // Where it ends: where the next begins, or the end of the map.
    float BandEnd(int index) const;
    float firstZ() const { return -kMargin; }
    float lastZ() const { return NodePosition(levelCount()).z + kMargin; }

private:
    std::vector<LevelThemeType> m_themes;
};

}  // namespace content
