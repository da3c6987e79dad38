#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace social {

struct GroupCommitLimits {
    size_t mostChanges = 512;  // in one transaction
    // How long the writer waits for more changes once one is queued, unless
    // mostChanges are queued sooner; 0 commits whatever is queued at once.
    std::chrono::microseconds gather{0};
    // Transactions committing at once, each by a writer thread of its own;
    // 1 for a database that commits one transaction at a time anyway.
    int writers = 1;
};

// Commits the writes of many request threads together: every caller's
// changes go into a queue, a writer thread commits what is queued in one
// transaction (one fsync for all), and each caller returns once the
// transaction holding its changes has committed. Whatever arrives while a
// transaction commits waits for the next one, so the busier the service, the
// more each transaction carries. A transaction that fails is retried caller
// by caller, so that one bad change fails only its own caller.
//
// Owns `store`; reads go to it directly. Only the writer threads write to
// `store`; with several, their transactions commit in any order, so callers
// must not queue two changes of one row at once whose order matters (the
// single process's directory and boards never do: each holds its player's
// or name's turn while it waits; scaled out, of two best times the lower is
// kept whatever their order, and a renamed player's copied name follows the
// database by its version).
// Destroying commits what is queued and stops the writers.
class GroupCommit : public Store {
public:
    // Called by the writer after each committed transaction with the number
    // of changes it carried.
    using Observer = std::function<void(size_t changes)>;

    GroupCommit(std::unique_ptr<Store> store, GroupCommitLimits limits, Observer observer = {});
    ~GroupCommit() override;
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    void ForEachUser(const std::function<void(const StoredUser&)>& visit) override;
    void ForEachScore(const std::function<void(const StoredScore&)>& visit) override;
    void ForEachFollow(const std::function<void(const StoredFollow&)>& visit) override;
    std::optional<StoredGhost> Ghost(UserId user, int level) override;

    // Waits until `changes` are committed; throws StoreError when their
    // transaction failed.
    void Commit(std::span<Change> changes) override;

    // Transactions committed and the changes they held, since the start.
    uint64_t Transactions() const { return m_transactions; }
    uint64_t CommittedChanges() const { return m_changes; }

    // A caller's changes while they wait for their transaction.
    struct Waiting {
        std::span<Change> changes;
        bool done = false;
        std::exception_ptr failure;
    };

private:
    void WriteLoop();
    std::vector<Waiting*> TakeBatch(std::unique_lock<std::mutex>& lock);
    void CommitBatch(const std::vector<Waiting*>& batch);
    void CommitAlone(Waiting& waiting);
    void Count(size_t changes);
    size_t QueuedChanges() const;

    const std::unique_ptr<Store> m_store;
    const GroupCommitLimits m_limits;
    const Observer m_observer;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_committed;
    std::deque<Waiting*> m_queue;
    bool m_stopping = false;
    std::atomic<uint64_t> m_transactions{0};
    std::atomic<uint64_t> m_changes{0};
    std::vector<std::thread> m_writers;
};

}  // namespace social
