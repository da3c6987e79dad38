/*
 * Measures throughput and latency by letting several threads send requests back to back.
 * Connections are made one after another before the clock starts, so connecting is not timed. Each
 * thread writes latencies to its own vector and shares only two atomic counters, and the vectors
 * are merged after all threads have joined.
 */
#include "bench/server/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace socialbench {

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<uint32_t>& micros, double fraction) {
    if (micros.empty()) {
        return 0.0;
    }
    // With five samples, 0.5 gives index 2, the middle one, and 0.99 gives index 4, the largest.
    // The minimum keeps a fraction of 1 in range.
    const size_t at =
        std::min(micros.size() - 1, static_cast<size_t>(fraction * static_cast<double>(micros.size())));
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(at), micros.end());
    return micros[at];
}

}  // namespace

LoadResult RunLoad(int connections, double seconds, size_t maxRequests,
                   const std::function<Requester()>& connect) {
    std::vector<Requester> requesters;
    for (int i = 0; i < connections; ++i) {
        requesters.push_back(connect());
    }
    std::vector<std::vector<uint32_t>> latencies(static_cast<size_t>(connections));
    std::atomic<size_t> started{0};
    std::atomic<size_t> failures{0};
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i) {
        threads.emplace_back([&, i] {
            // Fixed, distinct seeds repeat each thread's random sequence from run to run.
            std::mt19937_64 random(static_cast<uint64_t>(i) * 7919 + 17);
            std::vector<uint32_t>& mine = latencies[static_cast<size_t>(i)];
            mine.reserve(1 << 16);
            // Each thread claims a number before sending, so no more than maxRequests are sent in
            // all. A request under way at the deadline still finishes and counts.
            while (Clock::now() < deadline && started.fetch_add(1) < maxRequests) {
                const Clock::time_point sent = Clock::now();
                const bool answered = requesters[static_cast<size_t>(i)](random);
                const auto micros =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
                if (answered) {
                    mine.push_back(static_cast<uint32_t>(micros.count()));
                } else {
                    failures.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    LoadResult result;
    // Taken after the joins, so it includes requests that ran past the deadline.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<uint32_t> all;
    for (const auto& mine : latencies) {
        all.insert(all.end(), mine.begin(), mine.end());
    }
    result.requests = all.size();
    result.failures = failures.load();
    result.medianMicros = Percentile(all, 0.5);
    result.p99Micros = Percentile(all, 0.99);
    return result;
}

}  // namespace socialbench
