/*
 * Turns game events into full-progress reports: a handler picks the achievement, and Unlock
 * translates it to the platform's id and hands it to AchievementManager. Adding a friend also
 * updates a stored count.
 */
#include "game/services/Achievements.h"

#include <array>
#include <utility>

#include "game/progress/LevelData.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/services/AchievementIDs.h"
#include "game/services/AchievementManager.h"

namespace {

void Unlock(AchievementIDs::ID id) {
    AchievementManager::ReportProgress(AchievementIDs::GetPlatformSpecificID(id), Achievements::kUnlocked);
}

}  // namespace

void Achievements::OnLevelFinished(const LevelData& levelData) {
    using ID = AchievementIDs::ID;
    static constexpr std::array<std::pair<int, ID>, 4> kLevelAchievements = {{
        {1, ID::GettingStarted},
        {5, ID::JungleFever},
        {10, ID::FrostBites},
        {15, ID::RockyRoads},
    }};
    // Compares with the level's own Index, so level 10 reports FrostBites and level 7 passes
    // through without a report.
    for (const auto& [index, id] : kLevelAchievements) {
        if (levelData.Index == index) {
            Unlock(id);
        }
    }
}

void Achievements::OnMenuSongListened() {
    Unlock(AchievementIDs::ID::Shantyman);
}

void Achievements::OnAddFriend() {
    // Counted whether or not the report gets out, so a friend added while signed out is still in
    // the stored number.
    Quill::Save::SetInt(SaveKeys::FriendCount, Quill::Save::GetInt(SaveKeys::FriendCount) + 1);
    Unlock(AchievementIDs::ID::Friendly);
}

void Achievements::OnBobbinPlay() {
    Unlock(AchievementIDs::ID::PlayWithBobbin);
}
