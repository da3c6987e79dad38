#pragma once

#include <string>
#include <string_view>

#include "game/ghost_data/GhostData.h"

// Whose a racing ghost is: the player's own best, a ghost chosen from a
// leaderboard row, or the next rival (the player just above on the board).
enum class GhostKind { Own, Chosen, Rival };

// The word the game's reports use for a kind ("own", "chosen", "rival").
constexpr std::string_view NameOf(GhostKind kind) {
    switch (kind) {
        case GhostKind::Chosen:
            return "chosen";
        case GhostKind::Rival:
            return "rival";
        case GhostKind::Own:
            break;
    }
    return "own";
}

// A ghost with the name shown above it (empty for the own best) and its kind.
struct RaceGhost {
    GhostData Ghost;
    std::string Nick;
    GhostKind Kind = GhostKind::Own;
};
