#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/LevelBoard.h"
#include "server/Store.h"

namespace social {

// Every level's board of best times: what the game's actions ask of the
// boards, whether one process keeps them in memory (Leaderboards) or every
// instance shares them in Redis (RedisBoards). A put is durable in the store
// before it shows on a board. Safe from any thread.
class Boards {
public:
    struct Placed {
        int32_t best = 0;  // hundredths
        size_t rank = 0;   // 1-based, lowest time first
    };

    // Most rows of a board in one answer.
    static constexpr size_t kMostRows = 100;

    virtual ~Boards() = default;

    // Keeps `score` as the player's best of `level` when it is lower than the
    // one held; returns the best held afterwards and its rank.
    virtual Placed Put(UserId user, int level, int32_t score) = 0;
    // The player's best of `level` in hundredths, if any.
    virtual std::optional<int32_t> Best(UserId user, int level) const = 0;
    // The first `amount` rows of all players in `order`, and `user`'s place.
    virtual BoardView Global(UserId user, int level, size_t amount, BoardOrder order) const = 0;
    // The same for the player whose uuid has `digest`, where the boards know
    // players by it (scaled out: from the copies in Redis); nullopt where
    // the player must be found by id first.
    virtual std::optional<BoardView> GlobalOf(const Uuid::Digest& /*digest*/, int /*level*/,
                                              size_t /*amount*/, BoardOrder /*order*/) const {
        return std::nullopt;
    }
    // The same over `user` and `others` only.
    virtual BoardView Among(UserId user, const std::vector<UserId>& others, int level, size_t amount,
                            BoardOrder order) const = 0;
};

}  // namespace social
