#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "content/levels/LevelDescription.h"

namespace content {

// Every level file of the game: the tutorial and the numbered levels.
struct LevelSet {
    std::optional<LevelDescription> tutorial;
    std::vector<LevelDescription> levels;  // by index, 1 first

    // Reads "tutorial.json" and every "level<N>.json" of the folder. A broken
    // file is left out with its problems logged (the level loader names them).
    static LevelSet Load(const std::filesystem::path& folder);
    // The level files of this build.
    static std::filesystem::path DefaultFolder();
};

}  // namespace content
