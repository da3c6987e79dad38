#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/RequestLimiter.h"

namespace social {

// A token bucket per key (an address or a uuid): each request takes a token,
// and tokens come back at `perSecond` up to `burst`. A rate of 0 or less lets
// everything through. Safe from any thread; the keys stay in memory only, so
// each process counts alone.
class RateLimiter : public RequestLimiter {
public:
    RateLimiter(double perSecond, double burst);

    bool Allow(std::string_view key) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Bucket {
        double tokens = 0.0;
        Clock::time_point refilled;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };

    // Forgets the buckets that have filled up again, once a shard holds many;
    // a full bucket is the same as none.
    void ForgetFull(Shard& shard, Clock::time_point now) const;

    const double m_perSecond;
    const double m_burst;
    std::array<Shard, 16> m_shards;
};

}  // namespace social
