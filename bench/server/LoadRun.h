#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <random>

namespace socialbench {

struct LoadResult {
    double seconds = 0.0;
    size_t requests = 0;  // answered as expected
    size_t failures = 0;
    double medianMicros = 0.0;
    double p99Micros = 0.0;

    double PerSecond() const { return seconds > 0.0 ? static_cast<double>(requests) / seconds : 0.0; }
};

// One connection's request loop: each call sends one request (or one
// pipelined group standing for one) and waits for its answer; false when the
// answer was not the expected one.
using Requester = std::function<bool(std::mt19937_64& random)>;

// `connections` threads, each with its own connection made by `connect`,
// send requests back to back for `seconds` (and at most `maxRequests` in
// all); latencies are timed per request.
LoadResult RunLoad(int connections, double seconds, size_t maxRequests,
                   const std::function<Requester()>& connect);

}  // namespace socialbench
