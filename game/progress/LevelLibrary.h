#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/progress/LevelData.h"

// The game's levels in Index order (element 0 has Index 1), from start-up on.
class LevelLibrary : public engine::SingletonBehaviour<LevelLibrary> {
public:
    // The level with that Index, clamped to the list: 0 or less gives the
    // first level, beyond the end the last. nullptr only with no levels at all.
    static LevelData* GetLevelDataByIndex(int index);
    // The level before `level`; the first level for the first level itself.
    static LevelData* GetPreviousLevel(const LevelData& level);
    // The stars of every level added up, from the stored best times at each call.
    static int GetTotalStarCount();
    // Tells in one warning what in the stored progress no play can leave: a
    // last unlocked level outside the list, a best time of 0 or less. The
    // rules read such values as they are (clamped to the list; no time).
    // The map calls it once a visit, as it is built.
    static void WarnOfDamagedProgress();

    std::vector<engine::Ref<LevelData>> Levels;
};
