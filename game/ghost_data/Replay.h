#pragma once

#include <optional>
#include <string>

#include "game/ghost_data/GhostData.h"

// The ghost the next level scene shows and the name above it (empty for the
// player's own ghost). Lives for the whole process, across scene loads.
class Replay {
public:
    static inline std::optional<GhostData> Ghost;
    static inline std::string Nick;
};
