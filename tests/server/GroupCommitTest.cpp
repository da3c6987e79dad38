/*
 * Checks that GroupCommit gathers the changes of several writers into one transaction and still
 * gives each writer its own result. The fixture wraps a Postgres or SQLite store; tests commit
 * directly or from one thread per writer, then look at the changes, which carry their outcome
 * back, at the stored scores and at the transaction counter. The limit on queued changes steers
 * the grouping: equal to the number of writers it brings them all together, and at 1 a lone commit
 * need not wait for others.
 */
#include "server/GroupCommit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"
#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

using social::Change;
using social::GroupCommit;
using social::GroupCommitLimits;
using social::StoredScore;
using social::UserId;

// Far longer than any test takes to queue its writers: the writer commits
// once exactly `mostChanges` are queued, which makes the grouping certain.
constexpr auto kGatherUntilFull = std::chrono::seconds(60);

social::Uuid::Digest DigestOf(int player) {
    return social::Uuid::DigestOf("player-" + std::to_string(player));
}

class GroupCommitTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres && !TestPostgres::Get().Available()) {
            // The skip returns from SetUp, so no database is asked for when Postgres cannot be
            // reached.
            GTEST_SKIP() << TestPostgres::Get().Problem();
        }
        m_url = GetParam() == StoreKind::Postgres ? TestPostgres::Get().NewDatabase() : std::string();
    }

    // Uses the same database or folder on each call, so a store opened later in a test finds what
    // an earlier one wrote.
    std::unique_ptr<social::Store> OpenInner() const {
        if (GetParam() == StoreKind::Postgres) {
            return std::make_unique<social::PostgresStore>(m_url, 4);
        }
        return std::make_unique<social::SqliteStore>(m_folder.path());
    }

    // If fewer changes than mostChanges were queued, the commit would sit out the whole gathering
    // time, so the limit must match what the test sends.
    std::unique_ptr<GroupCommit> Open(size_t mostChanges) const {
        return std::make_unique<GroupCommit>(OpenInner(), GroupCommitLimits{mostChanges, kGatherUntilFull});
    }

    // Each writer's changes committed from its own thread, all at once.
    static void CommitFromThreads(GroupCommit& store, std::vector<std::vector<Change>>& writers,
                                  std::vector<bool>& failed) {
        failed.assign(writers.size(), false);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < writers.size(); ++i) {
            // The index is copied because the loop moves on before the thread may run; the rest is
            // held by reference, which works because all threads are joined before the function
            // returns.
            threads.emplace_back([&, i] {
                // An exception leaving a thread's function would end the whole program, so a store
                // error is turned into a flag.
                try {
                    store.Commit(writers[i]);
                } catch (const social::StoreError&) {
                    failed[i] = true;
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    std::map<std::pair<UserId, int>, int32_t> StoredScores(social::Store& store) const {
        std::map<std::pair<UserId, int>, int32_t> scores;
        store.ForEachScore([&](const StoredScore& score) {
            scores[{score.user, score.level}] = score.score;
        });
        return scores;
    }

private:
    testsupport::TempFolder m_folder;
    std::string m_url;
};

TEST_P(GroupCommitTest, ConcurrentWritersShareOneTransactionAndEachGetsItsOwnOutcome) {
    constexpr int kWriters = 24;
    std::unique_ptr<GroupCommit> store = Open(kWriters);
    std::vector<std::vector<Change>> writers;
    for (int i = 0; i < kWriters; ++i) {
        // All share the name but not the number. Only the pair has to be unique, so none of them
        // is refused as taken.
        writers.push_back({Change{social::NewUser{DigestOf(i), "Anna", i}}});
    }
    std::vector<bool> failed;
    CommitFromThreads(*store, writers, failed);

    EXPECT_EQ(store->Transactions(), 1u);
    EXPECT_EQ(store->CommittedChanges(), static_cast<uint64_t>(kWriters));
    std::set<UserId> ids;
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_FALSE(failed[i]);
        EXPECT_TRUE(writers[i][0].applied);
        ids.insert(writers[i][0].newUser);
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kWriters)) << "every new player has an id of their own";
}

TEST_P(GroupCommitTest, ATakenNameIsRefusedAloneAndTheRestOfItsTransactionStands) {
    // The limit of 1 does not split a writer's changes: the three below go in together, and after
    // the second commit the counter stands at 2.
    std::unique_ptr<GroupCommit> store = Open(1);
    std::vector<Change> changes = {Change{social::NewUser{DigestOf(1), "Anna", 7}},
                                   Change{social::NewUser{DigestOf(2), "Anna", 7}},
                                   Change{social::NewUser{DigestOf(3), "Bert", 7}}};
    store->Commit(changes);
    ASSERT_TRUE(changes[0].applied);
    EXPECT_FALSE(changes[1].applied);
    ASSERT_TRUE(changes[2].applied);
    // The rename asks for the first player's name and number and is refused, while the score
    // beside it in the same commit must still be stored.
    std::vector<Change> renames = {Change{social::Rename{changes[2].newUser, "Anna", 7}},
                                   Change{StoredScore{changes[2].newUser, 3, 4200, 1}}};
    store->Commit(renames);
    EXPECT_FALSE(renames[0].applied);
    // A missing score would be created by the map as 0 and so fail the comparison.
    EXPECT_EQ((StoredScores(*store)[{changes[2].newUser, 3}]), 4200);
    EXPECT_EQ(store->Transactions(), 2u);
}

// A score of a player the database does not hold breaks a foreign key: that
// writer fails, and the others of its transaction are committed after all.
TEST_P(GroupCommitTest, AFailingWriteFailsOnlyItsOwnWriter) {
    // The player has to be committed alone first, as the scores below need an existing id; a limit
    // of 8 would leave this single change waiting.
    std::unique_ptr<GroupCommit> store = Open(1);
    std::vector<Change> player = {Change{social::NewUser{DigestOf(1), "Anna", 1}}};
    store->Commit(player);
    const UserId anna = player[0].newUser;

    constexpr int kWriters = 8;
    std::unique_ptr<GroupCommit> grouped;
    // Closes the first store before the second opens on the same data.
    store.reset();
    grouped = Open(kWriters);
    std::vector<std::vector<Change>> writers;
    for (int level = 1; level <= kWriters; ++level) {
        // Only one player was created, so an id 1000 higher belongs to nobody and the score at
        // level 5 breaks the foreign key.
        const UserId who = level == 5 ? anna + 1000 : anna;
        writers.push_back({Change{StoredScore{who, level, 3000 + level, level}}});
    }
    std::vector<bool> failed;
    CommitFromThreads(*grouped, writers, failed);

    const auto scores = StoredScores(*grouped);
    for (int level = 1; level <= kWriters; ++level) {
        EXPECT_EQ(failed[static_cast<size_t>(level - 1)], level == 5) << "level " << level;
        EXPECT_EQ(scores.contains({anna, level}), level != 5) << "level " << level;
    }
    // Only transactions that succeed are counted: the shared one fails, as does level 5 on its
    // own, which leaves 8 - 1 = 7.
    EXPECT_EQ(grouped->Transactions(), static_cast<uint64_t>(kWriters - 1))
        << "after the shared transaction failed, each writer committed alone";
}

INSTANTIATE_TEST_SUITE_P(Stores, GroupCommitTest, kBothStores, StoreName);

}  // namespace
}  // namespace servertest
