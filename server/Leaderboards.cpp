/*
 * Keeps one board per level in a map and passes each question to the board of its level; a level
 * without a board gives an empty answer. Put is where the store, the board and the ordinals meet,
 * one put at a time for each player. Load sets the last ordinal from the stored scores, so it has
 * to finish before the first Put. Boards are never removed, so a board found under the map's lock
 * stays valid after that lock is released.
 */
#include "server/Leaderboards.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

namespace social {

namespace {

constexpr size_t kMostLoaders = 16;

}  // namespace

Leaderboards::Leaderboards(Store& store) : m_store(store) {}

size_t Leaderboards::Load() {
    std::unordered_map<int, std::vector<RankEntry>> byLevel;
    size_t count = 0;
    int64_t lastOrdinal = 0;
    m_store.ForEachScore([&](const StoredScore& score) {
        byLevel[score.level].push_back({{score.score, score.ordinal}, score.user});
        lastOrdinal = std::max(lastOrdinal, score.ordinal);
        ++count;
    });
    // Sorting and indexing a level is independent of the others, and it is
    // most of the start-up's time with a million players: a few threads take
    // the levels in turn.
    std::vector<std::pair<LevelBoard*, std::vector<RankEntry>*>> levels;
    // The boards are all added here, before the threads start, so that each loader touches only
    // its own level's board and entries.
    for (auto& [level, entries] : byLevel) {
        levels.emplace_back(&FindOrAdd(level), &entries);
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> loaders;
    // hardware_concurrency may return 0 when it cannot tell; the clamp then still leaves one
    // loader.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostLoaders);
    for (size_t i = 0; i < std::min(threads, levels.size()); ++i) {
        loaders.emplace_back([&] {
            // The atomic counter gives each index to one loader, so a thread that finishes a small
            // level goes straight on to the next one.
            for (size_t taken = next++; taken < levels.size(); taken = next++) {
                levels[taken].first->Load(std::move(*levels[taken].second));
            }
        });
    }
    for (std::thread& loader : loaders) {
        loader.join();
    }
    // The next new best takes a higher ordinal than any stored, so it ranks behind older equal
    // scores.
    m_lastOrdinal = lastOrdinal;
    return count;
}

Boards::Placed Leaderboards::Put(UserId user, int level, int32_t score) {
    LevelBoard& board = FindOrAdd(level);
    // Taken before the best is read and held until the board is changed; otherwise two puts of one
    // player could both beat the same old best and reach store and board in different orders.
    std::lock_guard lock(LockOf(user));
    // An equal score is no improvement and keeps its earlier ordinal: with a best of 900, another
    // 900 changes nothing, while 899 is stored.
    if (std::optional<RankKey> best = board.Best(user); !best || score < best->score) {
        const RankKey key{score, ++m_lastOrdinal};
        // When this throws, the board is still unchanged and the ordinal is merely skipped.
        m_store.KeepBestScore({user, level, score, key.ordinal});
        board.Improve(user, key);
    }
    // An amount of 0 asks for no rows, only the player's place, which is that of the older best
    // when this score did not beat it.
    const BoardView placed = board.All(user, 0, BoardOrder::Ascending);
    return {placed.score, placed.rank};
}

std::optional<int32_t> Leaderboards::Best(UserId user, int level) const {
    const LevelBoard* board = Find(level);
    std::optional<RankKey> best = board != nullptr ? board->Best(user) : std::nullopt;
    return best ? std::optional<int32_t>(best->score) : std::nullopt;
}

BoardView Leaderboards::Global(UserId user, int level, size_t amount, BoardOrder order) const {
    const LevelBoard* board = Find(level);
    return board != nullptr ? board->All(user, amount, order) : BoardView{};
}

BoardView Leaderboards::Among(UserId user, const std::vector<UserId>& others, int level, size_t amount,
                              BoardOrder order) const {
    const LevelBoard* board = Find(level);
    return board != nullptr ? board->Among(user, others, amount, order) : BoardView{};
}

size_t Leaderboards::LevelCount() const {
    std::shared_lock lock(m_levelsMutex);
    return m_levels.size();
}

const LevelBoard* Leaderboards::Find(int level) const {
    std::shared_lock lock(m_levelsMutex);
    auto found = m_levels.find(level);
    return found == m_levels.end() ? nullptr : found->second.get();
}

LevelBoard& Leaderboards::FindOrAdd(int level) {
    {
        std::shared_lock lock(m_levelsMutex);
        if (auto found = m_levels.find(level); found != m_levels.end()) {
            return *found->second;
        }
    }
    std::unique_lock lock(m_levelsMutex);
    // Another thread may have added the level between the two locks; its board is then found here
    // and must not be replaced, as others may already hold a reference to it.
    std::unique_ptr<LevelBoard>& board = m_levels[level];
    if (!board) {
        board = std::make_unique<LevelBoard>();
    }
    return *board;
}

std::mutex& Leaderboards::LockOf(UserId user) {
    // Players 5 and 4101 share a lock, which only makes one wait for the other.
    return m_userLocks[static_cast<size_t>(user) % m_userLocks.size()];
}

}  // namespace social
