#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/leaderboards/Leaderboard.h"

// The next rival of a level: the player just above the local player on the
// level's global board (the slowest listed when the player has no time
// there yet), whose ghost races beside the others. Found on the board the
// level's popup shows as it opens, and fetched only online and with the
// rival switched on; the ghost lands in Replay::Rival.
class RivalGhost {
public:
    // The row the rival is on, none when nobody is above the player.
    static std::optional<LeaderboardPlayerData> RivalOf(const Leaderboard& board);

    // Asks the service for the ghost of the rival on `board`;
    // `onArrived` runs once it is in Replay::Rival. Failures are logged and
    // leave no rival.
    static void Fetch(const Leaderboard& board, std::function<void()> onArrived);
};
