/*
 * Looks levels up by number, adds up their stars and reports stored progress that contradicts
 * itself. Every lookup ends in GetLevelDataByIndex, which turns a number counted from 1 into a
 * list position and never reads outside the list. The damage check gathers its findings as text,
 * joins them into one warning and mends nothing.
 */
#include "game/progress/LevelLibrary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

namespace {

// A store edited by hand or damaged can hold a level completed after one that
// is not; the nodes then follow the rules as they are.
void AddFirstGap(const std::vector<engine::Ref<LevelData>>& levels, std::vector<std::string>& damage) {
    // Reports one contradiction at most: with levels 1, 2 and 4 completed, level 3 becomes the
    // gap, level 4 is reported against it and the scan stops. Completed levels followed only by
    // uncompleted ones are normal progress.
    const LevelData* firstOpenGap = nullptr;
    for (const engine::Ref<LevelData>& level : levels) {
        if (!level) {
            continue;
        }
        const bool completed = LevelData::IsLevelCompleted(*level);
        if (!completed && firstOpenGap == nullptr) {
            firstOpenGap = level.Get();
        } else if (completed && firstOpenGap != nullptr) {
            damage.push_back("level " + std::to_string(level->Index) + " completed but not level " +
                             std::to_string(firstOpenGap->Index));
            return;
        }
    }
}

std::vector<std::string> DamageOf(const std::vector<engine::Ref<LevelData>>& levels) {
    std::vector<std::string> damage;
    AddFirstGap(levels, damage);
    const int lastUnlocked = Quill::Save::GetInt(SaveKeys::LastUnlockedLevel);
    // 0 passes, as that is what a store without the key gives.
    if (lastUnlocked < 0 || lastUnlocked > static_cast<int>(levels.size())) {
        damage.push_back("the last unlocked level is " + std::to_string(lastUnlocked) + " of " +
                         std::to_string(levels.size()));
    }
    for (const engine::Ref<LevelData>& level : levels) {
        // The key is tested first because a level never finished has no time, which is not damage.
        if (level && Quill::Save::HasKey(SaveKeys::Highscore(level->LeaderboardID)) &&
            !Leaderboard::IsValidScore(Leaderboard::GetPlayerHighscore(level->LeaderboardID))) {
            damage.push_back("the best time of " + level->LeaderboardID + " is 0 or less");
        }
    }
    return damage;
}

}  // namespace

LevelData* LevelLibrary::GetLevelDataByIndex(int index) {
    const LevelLibrary* library = Instance();
    // The empty list must be ruled out before the clamp below, since std::clamp requires its lower
    // bound, 1, not to exceed the upper one.
    if (library == nullptr || library->Levels.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(library->Levels.size());
    // In a list of 10, index 0 clamps to 1 and gives element 0, and index 12 clamps to 10 and
    // gives element 9. An empty slot in the list comes back as a null pointer.
    return library->Levels[static_cast<size_t>(std::clamp(index, 1, last) - 1)].Get();
}

LevelData* LevelLibrary::GetPreviousLevel(const LevelData& level) {
    // Level 1 asks for 0 and is clamped back to itself.
    return GetLevelDataByIndex(level.Index - 1);
}

int LevelLibrary::GetTotalStarCount() {
    const LevelLibrary* library = Instance();
    if (library == nullptr) {
        return 0;
    }
    int stars = 0;
    for (const engine::Ref<LevelData>& level : library->Levels) {
        if (level) {
            stars += level->Stars();
        }
    }
    return stars;
}

void LevelLibrary::WarnOfDamagedProgress() {
    const LevelLibrary* library = Instance();
    if (library == nullptr) {
        return;
    }
    const std::vector<std::string> damage = DamageOf(library->Levels);
    if (damage.empty()) {
        return;
    }
    std::string list;
    for (const std::string& fault : damage) {
        list += (list.empty() ? "" : "; ") + fault;
    }
    engine::Log::Warning(
        "The stored progress is damaged (" + list +
        "); the map shows each level as the rules open it, a level beyond the list as its nearest end "
        "and such a time as none");
}
