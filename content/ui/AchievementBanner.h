#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// The look of the achievement banner (UI_AchievementBanner times it): a
// cream card with a gold trophy disc, "Achievement unlocked" and the
// achievement's title (or "Your achievements" and "3 of 8 unlocked" for
// the local achievements screen), on a canvas of its own over every screen but an ad,
// sliding down to the screen's top margin and back up above it.
inline constexpr int kAchievementBannerSortOrder = 900;  // over the popups, under the house ad

// Builds the banner on `root`, an inactive object.
void BuildAchievementBanner(engine::GameObject& root);
// The start-up scene's banner: made once, on an object that survives every
// scene change; a later start-up (a progress wipe) keeps the first.
void MakeAchievementBanner();

}  // namespace content
