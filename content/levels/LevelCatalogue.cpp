/*
 * Copies what the menus and scores need of each level, its index, leaderboard name and star
 * limits, from the level set into components that outlast a single level's scene.
 */
#include "content/levels/LevelCatalogue.h"

#include <string>

#include "content/levels/LevelSet.h"
#include "engine/core/GameObject.h"
#include "game/progress/LevelLibrary.h"

namespace content {

void BuildLevelLibrary(engine::GameObject& catalogue, const LevelSet& levels) {
    engine::GameObject& holder = engine::GameObject::Create("Levels", catalogue.transform());
    auto& library = holder.AddComponent<LevelLibrary>();
    for (const LevelDescription& entry : levels.levels) {
        auto& level = engine::GameObject::Create("Level" + std::to_string(entry.index), holder.transform())
                          .AddComponent<LevelData>();
        level.Index = entry.index;
        level.LeaderboardID = entry.leaderboardId;
        level.StarLimit1 = entry.starLimit1;
        level.StarLimit2 = entry.starLimit2;
        level.StarLimit3 = entry.starLimit3;
        // The library keeps the order of the level set; nothing here sorts by index.
        library.Levels.push_back(level);
    }
}

}  // namespace content
