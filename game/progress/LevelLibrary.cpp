#include "game/progress/LevelLibrary.h"

#include <algorithm>

LevelData* LevelLibrary::GetLevelDataByIndex(int index) {
    const LevelLibrary* library = Instance();
    if (library == nullptr || library->Levels.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(library->Levels.size());
    return library->Levels[static_cast<size_t>(std::clamp(index, 1, last) - 1)].Get();
}

LevelData* LevelLibrary::GetPreviousLevel(const LevelData& level) {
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
