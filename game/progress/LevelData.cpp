/*
 * Answers which levels are open and what they earn from three stored records: a completion flag
 * per level, a best time per leaderboard and the number of the last unlocked level. Finishing a
 * run sets the flag and may improve the time, while the unlock number moves only in
 * UnlockNextInMap. Lookups go through LevelLibrary, whose clamping lets the code ask for Index + 1
 * without a bounds check.
 */
#include "game/progress/LevelData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

using Quill::Save;

int LevelData::Stars() const {
    return StarsFor(Leaderboard::GetPlayerHighscore(LeaderboardID));
}

void LevelData::SaveLevelCompleted(const LevelData& level) {
    Save::SetBool(SaveKeys::LevelCompleted(level.Index), true);
}

bool LevelData::IsLevelCompleted(const LevelData& level) {
    return Save::GetBool(SaveKeys::LevelCompleted(level.Index));
}

void LevelData::SaveLevelScore(const LevelData& level, float seconds) {
    SaveLevelCompleted(level);
    Leaderboard::SaveData(level.LeaderboardID, seconds);
}

LevelData* LevelData::GetLastUnlockedLevel() {
    // A fresh store gives 0 here, which the library clamps to level 1.
    return LevelLibrary::GetLevelDataByIndex(Save::GetInt(SaveKeys::LastUnlockedLevel));
}

void LevelData::UnlockNextInMap() {
    const LevelData* last = GetLastUnlockedLevel();
    if (last == nullptr) {
        return;
    }
    // With 10 levels, 3 becomes 4, while at 10 the lookup for 11 gives level 10 back and the same
    // number is stored again.
    Save::SetInt(SaveKeys::LastUnlockedLevel, LevelLibrary::GetLevelDataByIndex(last->Index + 1)->Index);
}

bool LevelData::HasNewLevelUnlocked() {
    // Only a map reached from a level has something new to show.
    if (!RaceState::CurrentLevel) {
        return false;
    }
    const LevelData* last = GetLastUnlockedLevel();
    if (last == nullptr) {
        return false;
    }
    // Clamping hands back the last level itself when there is none after it.
    const LevelData* next = LevelLibrary::GetLevelDataByIndex(last->Index + 1);
    // The star total comes last, so every level's best time is read only when the cheaper tests
    // hold.
    return next->Index == last->Index + 1 && IsLevelCompleted(*last) &&
           LevelLibrary::GetTotalStarCount() >= next->StarRequirement;
}

bool LevelData::IsLevelLocked(const LevelData& level) {
    const LevelData* previous = LevelLibrary::GetPreviousLevel(level);
    const LevelData* last = GetLastUnlockedLevel();
    if (previous == nullptr || last == nullptr) {
        engine::Log::Warning("There is no level library; level " + std::to_string(level.Index) +
                             " counts as locked");
        return true;
    }
    // With 3 as the last unlocked level, level 4 opens once 3 is completed, and level 5 stays
    // locked even if 4 is completed. Level 1 is its own predecessor, so it counts as locked here
    // until completed.
    return !IsLevelCompleted(*previous) || level.Index > last->Index + 1;
}

void LevelData::SetLocalGhostData(const GhostData& ghost) {
    const RaceState* run = RaceState::Current();
    if (run == nullptr) {
        engine::Log::Warning("The ghost of '" + LeaderboardID + "' is not kept: there is no level run");
        return;
    }
    const float best = Leaderboard::GetPlayerHighscore(LeaderboardID);
    // Lower is better and a tie keeps the old ghost: against a best of 62.0, a run of 62.0 stops
    // here and one of 61.5 is saved.
    if (Leaderboard::IsValidScore(best) && best <= run->Timer()) {
        return;
    }
    GameSave::SaveLevelGhost(ghost);
}
