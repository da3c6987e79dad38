#pragma once

namespace engine {
class GameObject;
class PrefabLibrary;
}  // namespace engine

namespace content {

// The look of the achievement banner (UI_AchievementBanner times it): a
// cream card with a gold trophy disc, "Achievement unlocked" and the
// achievement's title, on a canvas of its own over every screen but an ad,
// sliding down to the screen's top margin and back up above it.
inline constexpr int kAchievementBannerSortOrder = 900;  // over the popups, under the house ad

// Builds the banner on `root` (a prefab root, inactive while it is built).
void BuildAchievementBanner(engine::GameObject& root);
// Registers it as UI_AchievementBanner::kPrefabName, which start-up makes.
void RegisterAchievementBanner(engine::PrefabLibrary& prefabs);

}  // namespace content
