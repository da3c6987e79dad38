/*
 * Pairs the three stars with the level's three limits by index and lights those the player's
 * stored best time meets.
 */
#include "game/ui/UI_StarDisplay.h"

#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelData.h"

void UI_StarDisplay::Initialize(const LevelData& levelData) {
    const float best = Leaderboard::GetPlayerHighscore(levelData.LeaderboardID);
    const bool hasBest = Leaderboard::IsValidScore(best);
    const std::array<float, 3> limits = Limits(levelData);
    const std::array<UI_Star*, 3> stars = Stars();
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] != nullptr) {
            // Lower is better and an equal time counts: with limits 60, 50 and 40, a best of 50
            // lights the first two.
            stars[i]->Initialize(limits[i], hasBest && best <= limits[i]);
        }
    }
}

std::array<UI_Star*, 3> UI_StarDisplay::Stars() const {
    return {m_star01.Get(), m_star02.Get(), m_star03.Get()};
}

std::array<float, 3> UI_StarDisplay::Limits(const LevelData& levelData) {
    return {levelData.StarLimit1, levelData.StarLimit2, levelData.StarLimit3};
}
