#pragma once

#include <array>
#include <cstddef>

#include "game/leaderboards/Leaderboard.h"

// The built-in leaderboards shown while the service cannot be reached: five
// made-up players per level, ranked 1 to 5, without discriminator or uuid.
class LeaderboardOfflineData {
public:
    static constexpr std::size_t kBoardCount = 15;

    // "Level_1" to "Level_15" in this order; built on first use and never
    // changed afterwards.
    static const std::array<Leaderboard, kBoardCount>& Data();

private:
    struct OfflineRow {
        const char* nick;
        int score;  // hundredths of a second
    };
    struct OfflineBoard {
        const char* id;
        std::array<OfflineRow, 5> rows;  // fastest first
    };

    static Leaderboard Build(const OfflineBoard& board);

    static constexpr const char* DummyPlayer1 = "Pip Sculler";
    static constexpr const char* DummyPlayer2 = "Dot Bowline";
    static constexpr const char* DummyPlayer3 = "Ned Eddyford";
    static constexpr const char* DummyPlayer4 = "Mae Portage";
    static constexpr const char* DummyPlayer5 = "Cy Wakefield";

    static const std::array<OfflineBoard, kBoardCount> kBoards;
};
