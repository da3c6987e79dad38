#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Histogram.h"

namespace social {

// What GET /metrics tells the operator, in the Prometheus text format:
// requests by path and status, their latency by path, the writes each commit
// carried, database and Redis errors, and requests refused by a rate limit.
// Counting is safe from any thread.
class ServiceMetrics {
public:
    enum class Limit { Address, Player };

    // The paths the service serves; any other counts as "other", so that
    // a client cannot make the label set grow.
    explicit ServiceMetrics(std::vector<std::string> paths);

    void CountRequest(std::string_view path, int status, double seconds);
    void CountRateLimited(Limit limit);
    void CountDatabaseError() { m_databaseErrors.fetch_add(1, std::memory_order_relaxed); }
    void CountRedisError() { m_redisErrors.fetch_add(1, std::memory_order_relaxed); }
    // A transaction committed with `changes` writes.
    void CountCommit(size_t changes) { m_commitChanges.Observe(static_cast<double>(changes)); }

    std::string Text(bool ready) const;

private:
    size_t PathIndex(std::string_view path) const;

    std::vector<std::string> m_paths;  // the last one is "other"
    std::vector<std::unique_ptr<Histogram>> m_latency;
    mutable std::mutex m_requestsMutex;
    std::map<std::pair<size_t, int>, uint64_t> m_requests;  // by path index and status
    std::atomic<uint64_t> m_limitedByAddress{0};
    std::atomic<uint64_t> m_limitedByPlayer{0};
    std::atomic<uint64_t> m_databaseErrors{0};
    std::atomic<uint64_t> m_redisErrors{0};
    Histogram m_commitChanges;
};

}  // namespace social
