#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "server/Players.h"
#include "server/RankIndex.h"

namespace social {

enum class BoardOrder { Ascending, Descending };

struct BoardRow {
    int64_t user = 0;
    int32_t score = 0;
    size_t rank = 0;  // 1-based, in the order the rows were asked for
};

// What a player sees of one board: the rows asked for and the player's own
// place (rank 0 and score 0 when the player has no time on it).
struct BoardView {
    std::vector<BoardRow> rows;
    size_t rank = 0;
    int32_t score = 0;
    // The rows' names, in their order, where the boards read them together
    // with the rows; a row without one (or all, when this is shorter) is
    // named by the players.
    std::vector<std::optional<PlayerName>> names;
};

// Every player's best time on one level, indexed by rank. Safe from any
// thread: reads share a lock, changes take it alone.
class LevelBoard {
public:
    std::optional<RankKey> Best(int64_t user) const;

    // Makes `key` the player's best when it is lower than the one held; false
    // (and no change) otherwise.
    bool Improve(int64_t user, const RankKey& key);

    // The first `amount` rows of all players in `order`, and `user`'s place.
    // Descending is the exact reverse of ascending, ties included.
    BoardView All(int64_t user, size_t amount, BoardOrder order) const;
    // The same over `user` and `others` only (`others` may hold `user` or
    // players without a time).
    BoardView Among(int64_t user, const std::vector<int64_t>& others, size_t amount, BoardOrder order) const;

    // `entries` (each a player's best) as a board of `user` and them alone.
    static BoardView Ranked(int64_t user, std::vector<RankEntry> entries, size_t amount, BoardOrder order);

    // Replaces the contents by `entries` (one per player, any order).
    void Load(std::vector<RankEntry> entries);

    size_t Size() const;

private:
    mutable std::shared_mutex m_mutex;
    RankIndex m_index;
    std::unordered_map<int64_t, RankKey> m_best;
};

}  // namespace social
