/*
 * Keeps the chosen level and the published run.
 */
#include "game/progress/RaceState.h"

#include "game/save/GameSave.h"

void RaceState::SetLevel(LevelData& levelData) {
    CurrentLevel = levelData;
    GameSave::SetLastOpenedLevelIndex(levelData.Index);
}

const RaceState* RaceState::Current() {
    // The raw pointer is never cleared, so the owner reference decides whether it may be used.
    return s_owner ? s_current : nullptr;
}

void RaceState::Publish(engine::Component& owner) {
    s_owner = owner;
    s_current = this;
}
