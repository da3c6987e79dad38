#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace social {

// Where a best time stands on a board: lower scores first, and among equal
// scores the one reached first (the lower ordinal, a counter the service
// increases with every new best). Ordinals are unique, so no two keys tie.
struct RankKey {
    int32_t score = 0;  // hundredths of a second
    int64_t ordinal = 0;

    auto operator<=>(const RankKey&) const = default;
};

struct RankEntry {
    RankKey key;
    int64_t user = 0;
};

// An order-statistic treap over unique keys: insert, erase, the rank of a key
// and the first or last k entries in O(log N) expected time (plus k), with N
// the number of keys. Nodes live in one array and are reused after erasure.
// Not thread-safe: its owner locks.
class RankIndex {
public:
    RankIndex();

    size_t Size() const;

    // `key` must not be in the index yet.
    void Insert(const RankEntry& entry);
    // False when `key` was not in the index.
    bool Erase(const RankKey& key);

    // The number of keys lower than `key`, plus one: the 1-based position
    // `key` has (or would have) on the board.
    size_t Rank(const RankKey& key) const;

    // Up to `count` entries from the lowest key up (Lowest) or from the highest
    // key down (Highest), appended to `out`.
    void Lowest(size_t count, std::vector<RankEntry>& out) const;
    void Highest(size_t count, std::vector<RankEntry>& out) const;

    // Replaces the contents by `sorted` (strictly increasing keys) in O(N).
    void Rebuild(const std::vector<RankEntry>& sorted);

private:
    static constexpr uint32_t kNone = 0xffffffffu;

    struct Node {
        RankEntry entry;
        uint32_t priority = 0;
        uint32_t size = 1;
        uint32_t left = kNone;
        uint32_t right = kNone;
    };

    uint32_t NewNode(const RankEntry& entry);
    uint32_t NextPriority();
    uint32_t SizeOf(uint32_t node) const;
    void Resize(uint32_t node);
    // Splits `node` into the keys lower than `key` and the others.
    void Split(uint32_t node, const RankKey& key, uint32_t& lower, uint32_t& higher);
    uint32_t Merge(uint32_t lower, uint32_t higher);
    uint32_t InsertInto(uint32_t node, uint32_t fresh);
    uint32_t EraseFrom(uint32_t node, const RankKey& key, bool& erased);
    uint32_t ResizeSubtree(uint32_t node);
    // In-order walk from one end; `fromLowest` picks the end.
    void Walk(size_t count, bool fromLowest, std::vector<RankEntry>& out) const;

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_free;
    uint32_t m_root = kNone;
    uint64_t m_randomState;
};

}  // namespace social
