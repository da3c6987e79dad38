/*
 * Tests RankIndex by doing the same inserts and erasures on a std::set and comparing the two.
 * ExpectSameAsModel checks the size, both ends and the rank of a random key. The first test calls
 * it after every step, the second after a rebuild from sorted entries and again after further
 * inserts.
 */
#include "server/RankIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

using social::RankEntry;
using social::RankIndex;
using social::RankKey;

// Only the key orders the set, so entries with equal keys would count as one; the tests avoid this
// by giving every entry a new second key part.
struct ByKey {
    bool operator()(const RankEntry& a, const RankEntry& b) const { return a.key < b.key; }
};
using Model = std::set<RankEntry, ByKey>;

std::vector<RankEntry> FirstOf(const Model& model, size_t count) {
    std::vector<RankEntry> first;
    for (auto it = model.begin(); it != model.end() && first.size() < count; ++it) {
        first.push_back(*it);
    }
    return first;
}

std::vector<RankEntry> LastOf(const Model& model, size_t count) {
    std::vector<RankEntry> last;
    // Walks from the back, so the highest entry comes first, as Highest must return it. A smaller
    // model gives fewer entries.
    for (auto it = model.rbegin(); it != model.rend() && last.size() < count; ++it) {
        last.push_back(*it);
    }
    return last;
}

bool SameEntries(const std::vector<RankEntry>& a, const std::vector<RankEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RankEntry& x, const RankEntry& y) {
        return x.key == y.key && x.user == y.user;
    });
}

// Compares the index with a sorted set after every step of a random mix of
// inserts and erasures, with many equal scores.
void ExpectSameAsModel(const RankIndex& index, const Model& model, std::mt19937& random) {
    ASSERT_EQ(index.Size(), model.size());
    std::vector<RankEntry> lowest;
    std::vector<RankEntry> highest;
    index.Lowest(7, lowest);
    index.Highest(7, highest);
    EXPECT_TRUE(SameEntries(lowest, FirstOf(model, 7)));
    EXPECT_TRUE(SameEntries(highest, LastOf(model, 7)));
    // The probe is usually not a held key. Its first part can exceed 49, the most the first test
    // inserts, so ranks past the end are covered as well.
    const RankKey probe{std::uniform_int_distribution<int32_t>(0, 60)(random),
                        std::uniform_int_distribution<int64_t>(0, 3000)(random)};
    // The rank is one more than the number of smaller keys: 1 with none below, 4 with three. The
    // user of 0 plays no part in the search.
    const auto below = std::distance(model.begin(), model.lower_bound({probe, 0}));
    EXPECT_EQ(index.Rank(probe), static_cast<size_t>(below) + 1);
}

TEST(RankIndex, AgreesWithASortedSetThroughInsertsAndErasures) {
    // A fixed seed repeats the same steps, so a failure can be reproduced.
    std::mt19937 random(7);
    RankIndex index;
    Model model;
    std::vector<RankEntry> held;
    for (int64_t step = 1; step <= 3000; ++step) {
        // About one step in three erases, so the index keeps growing, to roughly a thousand
        // entries.
        const bool erase = !held.empty() && random() % 3 == 0;
        if (erase) {
            const size_t which = random() % held.size();
            EXPECT_TRUE(index.Erase(held[which].key));
            model.erase(held[which]);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(which));
        } else {
            // Fifty scores over 3000 steps give many ties, which the step decides. The user is ten
            // times the step, so mixing up the two would show.
            const RankEntry entry{{static_cast<int32_t>(random() % 50), step}, step * 10};
            index.Insert(entry);
            model.insert(entry);
            held.push_back(entry);
        }
        ExpectSameAsModel(index, model, random);
    }
    EXPECT_FALSE(index.Erase({999, 1}));
}

TEST(RankIndex, RebuiltFromSortedEntriesRanksAndGrowsLikeOneBuiltByInserts) {
    std::mt19937 random(11);
    Model model;
    for (int64_t i = 1; i <= 2000; ++i) {
        model.insert({{static_cast<int32_t>(random() % 400), i}, i});
    }
    RankIndex index;
    // Iterating over the set yields the entries in key order, as the rebuild needs them.
    index.Rebuild(std::vector<RankEntry>(model.begin(), model.end()));
    ExpectSameAsModel(index, model, random);
    // Numbers go on after 2000, so no key is used twice.
    for (int64_t i = 2001; i <= 2100; ++i) {
        const RankEntry entry{{static_cast<int32_t>(random() % 400), i}, i};
        index.Insert(entry);
        model.insert(entry);
    }
    ExpectSameAsModel(index, model, random);
}

}  // namespace
