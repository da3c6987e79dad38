#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/leaderboards/Leaderboard.h"

// The next rival of a level: the player just above the local player on the
// level's global board (the slowest listed when the player has no time
// there yet), whose ghost races beside the others. Fetched when the level's
// popup opens on the map, only online and with the rival switched on; the
// ghost lands in Replay::Rival.
class RivalGhost {
public:
    // The row the rival is on, none when nobody is above the player.
    static std::optional<LeaderboardPlayerData> RivalOf(const Leaderboard& board);

    // Forgets any rival, then asks the service for the board and the rival's
    // ghost; `onArrived` runs once the ghost is in Replay::Rival. Failures are
    // logged and leave no rival.
    static void Fetch(const std::string& leaderboardID, std::function<void()> onArrived);
};
