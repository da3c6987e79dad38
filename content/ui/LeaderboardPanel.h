#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class UI_LeaderboardMaster;

namespace content {

// A level's leaderboard panel in the kit's look: the Global and Friends
// scope tabs over two scrolling lists of rows, the player's row in gold,
// each row's ghost button at its right end. The level end popup and the
// map's level popup place it; `size` in canvas units.
UI_LeaderboardMaster& BuildLeaderboardPanel(engine::GameObject& parent, const engine::Vector2& anchor,
                                            const engine::Vector2& position, const engine::Vector2& size);

// The templates the lists copy: one row, and the line between the listed
// rows and the player's own further down.
const engine::Prefab& LeaderboardRowPrefab();
const engine::Prefab& LeaderboardSeparatorPrefab();

namespace leaderboardlook {
inline constexpr float RowHeight = 60.0f;
inline constexpr float RowWidth = 470.0f;
inline constexpr float SeparatorHeight = 34.0f;
}  // namespace leaderboardlook

}  // namespace content
