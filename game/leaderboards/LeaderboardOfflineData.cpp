/*
 * Turns a fixed table of times into Leaderboard objects, one per level, and hands out the same
 * array on every call. Data builds the boards through Build when first called.
 * Leaderboard::FromDummy then searches them by ID and merges the player into a new board, which
 * leaves the shared ones unchanged.
 */
#include "game/leaderboards/LeaderboardOfflineData.h"

#include <vector>

// Each level's five rows, fastest first; one line per level keeps the table readable.
// clang-format off
const std::array<LeaderboardOfflineData::OfflineBoard, LeaderboardOfflineData::kBoardCount>
    LeaderboardOfflineData::kBoards = {{
    {"Level_1", {{{DummyPlayer1, 2474}, {DummyPlayer2, 2755}, {DummyPlayer3, 2910}, {DummyPlayer4, 4389}, {DummyPlayer5, 4828}}}},
    {"Level_2", {{{DummyPlayer2, 2671}, {DummyPlayer5, 2992}, {DummyPlayer1, 3114}, {DummyPlayer4, 4064}, {DummyPlayer3, 4502}}}},
    {"Level_3", {{{DummyPlayer5, 2880}, {DummyPlayer1, 2929}, {DummyPlayer4, 3391}, {DummyPlayer3, 4102}, {DummyPlayer2, 4766}}}},
    {"Level_4", {{{DummyPlayer2, 3845}, {DummyPlayer5, 4106}, {DummyPlayer1, 4195}, {DummyPlayer4, 4511}, {DummyPlayer3, 5401}}}},
    {"Level_5", {{{DummyPlayer1, 5435}, {DummyPlayer5, 5680}, {DummyPlayer2, 5990}, {DummyPlayer4, 6331}, {DummyPlayer3, 7001}}}},
    {"Level_6", {{{DummyPlayer3, 3556}, {DummyPlayer4, 3896}, {DummyPlayer2, 4169}, {DummyPlayer5, 4353}, {DummyPlayer1, 4673}}}},
    {"Level_7", {{{DummyPlayer5, 3476}, {DummyPlayer1, 3677}, {DummyPlayer2, 3964}, {DummyPlayer4, 4172}, {DummyPlayer3, 4555}}}},
    {"Level_8", {{{DummyPlayer2, 5299}, {DummyPlayer5, 5444}, {DummyPlayer1, 5569}, {DummyPlayer4, 6388}, {DummyPlayer3, 7134}}}},
    {"Level_9", {{{DummyPlayer2, 3545}, {DummyPlayer5, 3780}, {DummyPlayer1, 4190}, {DummyPlayer4, 4999}, {DummyPlayer3, 5328}}}},
    {"Level_10", {{{DummyPlayer2, 3545}, {DummyPlayer5, 3745}, {DummyPlayer1, 4166}, {DummyPlayer4, 4199}, {DummyPlayer3, 5028}}}},
    {"Level_11", {{{DummyPlayer3, 4086}, {DummyPlayer4, 4233}, {DummyPlayer5, 4437}, {DummyPlayer1, 4673}, {DummyPlayer2, 5156}}}},
    {"Level_12", {{{DummyPlayer5, 2475}, {DummyPlayer1, 2654}, {DummyPlayer2, 2797}, {DummyPlayer4, 3048}, {DummyPlayer3, 3551}}}},
    {"Level_13", {{{DummyPlayer5, 3315}, {DummyPlayer1, 3400}, {DummyPlayer4, 3645}, {DummyPlayer3, 3811}, {DummyPlayer2, 4112}}}},
    {"Level_14", {{{DummyPlayer3, 2643}, {DummyPlayer4, 2956}, {DummyPlayer2, 3065}, {DummyPlayer5, 3367}, {DummyPlayer1, 4266}}}},
    {"Level_15", {{{DummyPlayer3, 4585}, {DummyPlayer4, 4850}, {DummyPlayer2, 5199}, {DummyPlayer5, 5329}, {DummyPlayer1, 6137}}}},
}};
// clang-format on

const std::array<Leaderboard, LeaderboardOfflineData::kBoardCount>& LeaderboardOfflineData::Data() {
    // A local static is initialized once, on the first call, even when several threads arrive
    // together; later calls skip the lambda.
    static const std::array<Leaderboard, kBoardCount> boards = [] {
        std::array<Leaderboard, kBoardCount> built;
        for (std::size_t i = 0; i < kBoardCount; ++i) {
            // The boards start out default-constructed and are replaced in place, so they keep the
            // order of the table.
            built[i] = Build(kBoards[i]);
        }
        return built;
    }();
    return boards;
}

Leaderboard LeaderboardOfflineData::Build(const OfflineBoard& board) {
    std::vector<LeaderboardPlayerData> rows;
    rows.reserve(board.rows.size());
    for (const OfflineRow& row : board.rows) {
        // The rank is the number of rows already added plus one, so Level_1 gives 2474 rank 1 and
        // 4828 rank 5. Nothing is sorted here: the ranks are right only while each table line runs
        // from fastest to slowest.
        rows.emplace_back(row.nick, static_cast<int>(rows.size()) + 1, row.score, "", "");
    }
    // The move picks the constructor that takes over the list; without it the span constructor
    // would copy the rows.
    return Leaderboard(board.id, std::move(rows));
}
