/*
 * Holds each player's best key twice: in a map by player and in an index ordered by key. Both must
 * hold the same players and keys, so Improve and Load change them together under the exclusive
 * lock. Questions about all players take rows and ranks from the index, while Among copies a few
 * players' keys from the map and ranks them by sorting.
 */
#include "server/LevelBoard.h"

#include <algorithm>
#include <mutex>

namespace social {

namespace {

std::vector<BoardRow> RowsFrom(const std::vector<RankEntry>& entries) {
    std::vector<BoardRow> rows;
    rows.reserve(entries.size());
    for (const RankEntry& entry : entries) {
        // The size before the row is added, plus one, so ranks run from 1.
        rows.push_back({entry.user, entry.key.score, rows.size() + 1});
    }
    return rows;
}

// `ascendingRank` counted from the other end when the rows go the other way.
size_t RankInOrder(size_t ascendingRank, size_t count, BoardOrder order) {
    // Among 10 players, ascending rank 3 is descending rank 10 - 3 + 1 = 8.
    return order == BoardOrder::Ascending ? ascendingRank : count - ascendingRank + 1;
}

}  // namespace

std::optional<RankKey> LevelBoard::Best(int64_t user) const {
    std::shared_lock lock(m_mutex);
    auto found = m_best.find(user);
    return found == m_best.end() ? std::nullopt : std::optional<RankKey>(found->second);
}

bool LevelBoard::Improve(int64_t user, const RankKey& key) {
    std::unique_lock lock(m_mutex);
    // Leaves a key already held as it is, so the old one can still be compared and erased below.
    auto [held, fresh] = m_best.try_emplace(user, key);
    if (!fresh) {
        // Only the scores are compared: an equal score with another ordinal changes nothing.
        if (held->second.score <= key.score) {
            return false;
        }
        // The index finds an entry by its key, so the old key has to go before it is overwritten;
        // otherwise the player would stay listed under both.
        m_index.Erase(held->second);
        held->second = key;
    }
    m_index.Insert({key, user});
    return true;
}

BoardView LevelBoard::All(int64_t user, size_t amount, BoardOrder order) const {
    std::shared_lock lock(m_mutex);
    std::vector<RankEntry> entries;
    // The amount may be far larger than the board, so the smaller of the two is reserved.
    entries.reserve(std::min(amount, m_index.Size()));
    if (order == BoardOrder::Ascending) {
        m_index.Lowest(amount, entries);
    } else {
        m_index.Highest(amount, entries);
    }
    BoardView view{RowsFrom(entries), 0, 0, {}};
    if (auto own = m_best.find(user); own != m_best.end()) {
        // Looked up apart from the rows, so a player beyond the first `amount` still gets a rank.
        view.rank = RankInOrder(m_index.Rank(own->second), m_index.Size(), order);
        view.score = own->second.score;
    }
    return view;
}

BoardView LevelBoard::Among(int64_t user, const std::vector<int64_t>& others, size_t amount,
                            BoardOrder order) const {
    std::vector<RankEntry> entries;
    entries.reserve(others.size() + 1);
    std::shared_lock lock(m_mutex);
    auto add = [&](int64_t player) {
        if (auto best = m_best.find(player); best != m_best.end()) {
            entries.push_back({best->second, player});
        }
    };
    add(user);
    for (int64_t other : others) {
        if (other != user) {
            add(other);
        }
    }
    // The entries are copies, so the sort can run without holding up an Improve.
    lock.unlock();
    return Ranked(user, std::move(entries), amount, order);
}

BoardView LevelBoard::Ranked(int64_t user, std::vector<RankEntry> entries, size_t amount, BoardOrder order) {
    std::sort(entries.begin(), entries.end(), [order](const RankEntry& a, const RankEntry& b) {
        return order == BoardOrder::Ascending ? a.key < b.key : b.key < a.key;
    });
    BoardView view;
    // The player's place is read before the rows are cut: someone 40th of 50 keeps rank 40 when
    // only 10 rows are asked for.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].user == user) {
            view.rank = i + 1;
            view.score = entries[i].key.score;
        }
    }
    entries.resize(std::min(amount, entries.size()));
    view.rows = RowsFrom(entries);
    return view;
}

void LevelBoard::Load(std::vector<RankEntry> entries) {
    // Sorted before the lock is taken, so that readers wait only while the map and index are
    // replaced.
    std::sort(entries.begin(), entries.end(),
              [](const RankEntry& a, const RankEntry& b) { return a.key < b.key; });
    std::unique_lock lock(m_mutex);
    m_best.clear();
    m_best.reserve(entries.size());
    for (const RankEntry& entry : entries) {
        m_best.emplace(entry.user, entry.key);
    }
    m_index.Rebuild(entries);
}

size_t LevelBoard::Size() const {
    std::shared_lock lock(m_mutex);
    return m_index.Size();
}

}  // namespace social
