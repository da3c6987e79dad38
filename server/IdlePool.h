#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace social {

// Connections (any movable `Handle` owning one) handed to one caller at a
// time and kept for the next: at most `limit` are open, a caller waits while
// all are taken, and one that broke is dropped so that the next caller opens
// a fresh one. Safe from any thread.
template <class Handle>
class IdlePool {
public:
    explicit IdlePool(int limit) : m_limit(std::max(limit, 1)) {}

    // An idle connection, else a new one by `open()` (outside the lock);
    // when `open` throws, the place it would have taken is freed again.
    template <class Open>
    Handle Take(Open&& open) {
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [this] { return !m_idle.empty() || m_open < m_limit; });
        if (!m_idle.empty()) {
            Handle handle = std::move(m_idle.back());
            m_idle.pop_back();
            return handle;
        }
        ++m_open;
        lock.unlock();
        try {
            return open();
        } catch (...) {
            Drop();
            throw;
        }
    }

    // Back for the next caller.
    void Give(Handle handle) {
        {
            std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(handle));
        }
        m_freed.notify_one();
    }

    // A taken connection that broke and was thrown away.
    void Drop() {
        {
            std::lock_guard lock(m_mutex);
            --m_open;
        }
        m_freed.notify_one();
    }

    // Closes every idle connection, as when one broke they all may have (the
    // server restarted); the next callers open fresh ones.
    void DropIdle() {
        std::vector<Handle> idle;
        {
            std::lock_guard lock(m_mutex);
            idle.swap(m_idle);
            m_open -= static_cast<int>(idle.size());
        }
        m_freed.notify_all();
    }

    // One opened without Take, kept as if given back.
    void Add(Handle handle) {
        {
            std::lock_guard lock(m_mutex);
            ++m_open;
        }
        Give(std::move(handle));
    }

private:
    const int m_limit;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::vector<Handle> m_idle;
    int m_open = 0;
};

}  // namespace social
