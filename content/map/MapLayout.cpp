/*
 * Derives level positions, the river's course and the theme bands from the theme list and the
 * header's constants. Levels count from 1, so level 3 stands at z = 32.
 */
#include "content/map/MapLayout.h"

#include <algorithm>
#include <cmath>

namespace content {

MapLayout::MapLayout(std::vector<LevelThemeType> themes) : m_themes(std::move(themes)) {
    // Keeps at least one level, so the clamps to 1..levelCount() have a valid range.
    if (m_themes.empty()) {
        m_themes.push_back(LevelThemeType::Jungle);
    }
}

// Two waves of different lengths, so that no two bends look alike.
float MapLayout::RiverX(float z) const {
    return 5.0f * std::sin(z * 0.045f) + 2.0f * std::sin(z * 0.11f + 1.3f);
}

engine::Vector3 MapLayout::NodePosition(int index) const {
    const float z = static_cast<float>(index - 1) * kNodeSpacing;
    return {RiverX(z), 0.0f, z};
}

float MapLayout::BeyondRiver(const engine::Vector3& point) const {
    return std::abs(point.x - RiverX(point.z)) - kRiverHalfWidth;
}

int MapLayout::LevelAt(float z) const {
    const int nearest = static_cast<int>(std::lround(z / kNodeSpacing)) + 1;
    return std::clamp(nearest, 1, levelCount());
}

LevelThemeType MapLayout::ThemeAt(float z) const {
    return ThemeOf(LevelAt(z));
}

LevelThemeType MapLayout::ThemeOf(int index) const {
    return m_themes[static_cast<size_t>(std::clamp(index, 1, levelCount()) - 1)];
}

// Level 2 begins at z = 8, between nodes at 0 and 16; LevelAt rounds 8 up to level 2, so the two
// agree.
float MapLayout::BandStart(int index) const {
    return index <= 1 ? firstZ() : (static_cast<float>(index) - 1.5f) * kNodeSpacing;
}

float MapLayout::BandEnd(int index) const {
    return index >= levelCount() ? lastZ() : BandStart(index + 1);
}

}  // namespace content
