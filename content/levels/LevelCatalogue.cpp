#include "content/levels/LevelCatalogue.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/LevelLibrary.h"

namespace content {

namespace {

struct LevelEntry {
    int index;
    float starLimit1;
    float starLimit2;
    float starLimit3;
};

// Star limits measured on the autopilot's runs (18.5 s on the first river):
// the strictest about a strong run, the most generous a first try.
constexpr std::array<LevelEntry, 1> kLevels = {{
    {1, 40.0f, 28.0f, 21.0f},
}};

}  // namespace

void BuildLevelLibrary(engine::GameObject& catalogue) {
    engine::GameObject& holder = engine::GameObject::Create("Levels", catalogue.transform());
    auto& library = holder.AddComponent<LevelLibrary>();
    for (const LevelEntry& entry : kLevels) {
        auto& level = engine::GameObject::Create("Level" + std::to_string(entry.index), holder.transform())
                          .AddComponent<LevelData>();
        level.Index = entry.index;
        level.LeaderboardID = "Level_" + std::to_string(entry.index);
        level.StarLimit1 = entry.starLimit1;
        level.StarLimit2 = entry.starLimit2;
        level.StarLimit3 = entry.starLimit3;
        library.Levels.push_back(level);
    }
}

}  // namespace content
