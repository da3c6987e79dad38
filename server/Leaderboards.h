#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "server/Boards.h"
#include "server/LevelBoard.h"
#include "server/Store.h"

namespace social {

// Every level's board, kept in memory and rebuilt from the store at start, so
// that a rank costs O(log N) and not a scan. Writes reach the store before the
// memory, and before the caller answers. Safe from any thread.
class Leaderboards : public Boards {
public:
    explicit Leaderboards(Store& store);

    // Reads every stored score; returns how many.
    size_t Load();

    Placed Put(UserId user, int level, int32_t score) override;
    std::optional<int32_t> Best(UserId user, int level) const override;
    BoardView Global(UserId user, int level, size_t amount, BoardOrder order) const override;
    BoardView Among(UserId user, const std::vector<UserId>& others, int level, size_t amount,
                    BoardOrder order) const override;

    size_t LevelCount() const;

private:
    // nullptr when nobody has a time on `level` yet.
    const LevelBoard* Find(int level) const;
    LevelBoard& FindOrAdd(int level);
    std::mutex& LockOf(UserId user);

    Store& m_store;
    mutable std::shared_mutex m_levelsMutex;
    std::map<int, std::unique_ptr<LevelBoard>> m_levels;
    // A new best takes the next ordinal; it orders equal scores by who was first.
    std::atomic<int64_t> m_lastOrdinal{0};
    // One player's puts run one at a time, so the store and the memory always
    // agree on which of two equal scores came first. A put holds its lock
    // while its commit is grouped with others, so there are enough locks for
    // concurrent puts of different players to rarely share one.
    std::array<std::mutex, 4096> m_userLocks;
};

}  // namespace social
