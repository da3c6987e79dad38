#pragma once

#include <string>
#include <utility>

#include "game/social/PlayerData.h"

// One row of a leaderboard.
class LeaderboardPlayerData : public PlayerData {
public:
    LeaderboardPlayerData(std::string nick, int rank, int score, std::string disc, std::string uuid)
        : PlayerData(std::move(nick), std::move(disc), std::move(uuid)), Rank(rank), Score(score) {}

    int Rank = 0;   // 1 for the first row; 0 when the player's place is not known
    int Score = 0;  // hundredths of a second; 0 or less: no time
};
