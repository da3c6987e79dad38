#pragma once

#include <optional>
#include <string>

#include "game/ghost_data/GhostData.h"
#include "game/ghost_data/RaceGhost.h"

// The ghosts the next level scene races, with the name above each. Live for
// the whole process, across scene loads.
class Replay {
public:
    // The ghost of the run: one chosen on a leaderboard (with its Nick), or
    // the player's own best (Nick empty).
    static inline std::optional<GhostData> Ghost;
    static inline std::string Nick;
    // Races beside Ghost: the player just above on the level's board,
    // fetched when the level's popup opens on the map.
    static inline std::optional<RaceGhost> Rival;
    // The player dropped their own best from the next races; beside a chosen
    // ghost, or alone.
    static inline bool OwnBestDropped = false;

    // The kind Ghost has: the own best carries no name.
    static GhostKind GhostKindOf() { return Nick.empty() ? GhostKind::Own : GhostKind::Chosen; }
};
