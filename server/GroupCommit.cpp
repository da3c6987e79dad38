/*
 * Lets changes from many threads share store transactions. Commit queues a Waiting and blocks; a
 * writer thread in WriteLoop takes a batch, commits it with the lock released, marks its entries
 * done and wakes the callers. m_mutex guards the queue, the done flags and m_stopping. When a
 * batch fails, its callers' changes are committed separately, so an error reaches only the caller
 * it belongs to. Reads go straight to the store.
 */
#include "server/GroupCommit.h"

#include <algorithm>
#include <iterator>

namespace social {

GroupCommit::GroupCommit(std::unique_ptr<Store> store, GroupCommitLimits limits, Observer observer)
    : m_store(std::move(store)), m_limits(limits), m_observer(std::move(observer)) {
    // At least one writer is started even for a limit of 0, since Commit would otherwise wait
    // forever.
    for (int i = 0; i < std::max(m_limits.writers, 1); ++i) {
        m_writers.emplace_back([this] { WriteLoop(); });
    }
}

GroupCommit::~GroupCommit() {
    {
        // Set under the lock so that a writer between testing its condition and going to sleep
        // cannot miss the wake-up.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    // Writers leave only when the queue is empty, so changes already queued are still committed.
    for (std::thread& writer : m_writers) {
        writer.join();
    }
}

void GroupCommit::ForEachUser(const std::function<void(const StoredUser&)>& visit) {
    m_store->ForEachUser(visit);
}

void GroupCommit::ForEachScore(const std::function<void(const StoredScore&)>& visit) {
    m_store->ForEachScore(visit);
}

void GroupCommit::ForEachFollow(const std::function<void(const StoredFollow&)>& visit) {
    m_store->ForEachFollow(visit);
}

std::optional<StoredGhost> GroupCommit::Ghost(UserId user, int level) {
    return m_store->Ghost(user, level);
}

void GroupCommit::Commit(std::span<Change> changes) {
    // The entry lives on this stack frame while the queue and a writer point to it, so Commit must
    // not return before `done` is set.
    Waiting waiting{changes, false, nullptr};
    std::unique_lock lock(m_mutex);
    m_queue.push_back(&waiting);
    m_queued.notify_one();
    // The notification wakes the callers of other batches too; each goes back to sleep until its
    // own entry is done.
    m_committed.wait(lock, [&] { return waiting.done; });
    if (waiting.failure) {
        std::rethrow_exception(waiting.failure);
    }
}

void GroupCommit::WriteLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        // The wait ended with nothing queued, which means the object is stopping.
        if (m_queue.empty()) {
            return;
        }
        const std::vector<Waiting*> batch = TakeBatch(lock);
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        for (Waiting* waiting : batch) {
            // Set with the lock held again, after any failure was stored, so a caller that sees
            // `done` also sees its failure.
            waiting->done = true;
        }
        m_committed.notify_all();
    }
}

// Called with the queue not empty. A caller's changes are never split
// between transactions, so a batch may pass mostChanges by one caller's.
std::vector<GroupCommit::Waiting*> GroupCommit::TakeBatch(std::unique_lock<std::mutex>& lock) {
    if (m_limits.gather.count() > 0 && !m_stopping) {
        // Waits for more callers to join the batch, but no longer than `gather`, and less when
        // enough changes are queued.
        m_queued.wait_for(lock, m_limits.gather,
                          [this] { return m_stopping || QueuedChanges() >= m_limits.mostChanges; });
    }
    std::vector<Waiting*> batch;
    size_t changes = 0;
    // Entries leave in queue order up to the first that does not fit. With mostChanges 10 and
    // callers of 6, 3 and 4 changes, the batch takes 9 and leaves the 4; a first caller of 15 goes
    // through whole.
    while (!m_queue.empty() &&
           (batch.empty() || changes + m_queue.front()->changes.size() <= m_limits.mostChanges)) {
        changes += m_queue.front()->changes.size();
        batch.push_back(m_queue.front());
        m_queue.pop_front();
    }
    return batch;
}

namespace {

std::vector<Change> Gathered(const std::vector<GroupCommit::Waiting*>& batch) {
    std::vector<Change> changes;
    for (const GroupCommit::Waiting* waiting : batch) {
        std::move(waiting->changes.begin(), waiting->changes.end(), std::back_inserter(changes));
    }
    return changes;
}

// Each caller's changes back in its own span, outcomes and all.
void Scatter(std::vector<Change>& changes, const std::vector<GroupCommit::Waiting*>& batch) {
    // Walks the batch in the order Gathered used, so the spans must keep their sizes in between.
    auto from = changes.begin();
    for (GroupCommit::Waiting* waiting : batch) {
        for (Change& change : waiting->changes) {
            change = std::move(*from++);
        }
    }
}

}  // namespace

void GroupCommit::CommitBatch(const std::vector<Waiting*>& batch) {
    std::vector<Change> changes = Gathered(batch);
    bool committed = true;
    try {
        m_store->Commit(changes);
    } catch (...) {
        committed = false;
    }
    // Needed after a failure too: Gathered moved the changes out of the callers' spans, and
    // CommitAlone reads them from there.
    Scatter(changes, batch);
    if (committed) {
        Count(changes.size());
        return;
    }
    // Nothing of the batch was committed: each caller's changes go alone.
    for (Waiting* waiting : batch) {
        CommitAlone(*waiting);
    }
}

void GroupCommit::CommitAlone(Waiting& waiting) {
    try {
        m_store->Commit(waiting.changes);
        Count(waiting.changes.size());
    } catch (...) {
        waiting.failure = std::current_exception();
    }
}

void GroupCommit::Count(size_t changes) {
    // Runs without m_mutex, so with several writers the observer can be called from more than one
    // thread at once.
    ++m_transactions;
    m_changes += changes;
    if (m_observer) {
        m_observer(changes);
    }
}

// Walks m_queue, so m_mutex must be held; the wait in TakeBatch holds it whenever it tests its
// condition.
size_t GroupCommit::QueuedChanges() const {
    size_t changes = 0;
    for (const Waiting* waiting : m_queue) {
        changes += waiting->changes.size();
    }
    return changes;
}

}  // namespace social
