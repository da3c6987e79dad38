#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "server/RedisPool.h"
#include "server/RequestLimiter.h"

namespace social {

// The token buckets of RateLimiter kept in Redis, so that every instance
// takes from the same bucket and a client cannot multiply its rate by
// spreading requests over instances. A small script refills and takes
// atomically by Redis's own clock; a bucket expires once it would be full.
// While Redis cannot be reached every request is let through (logged once
// each time it happens), as refusing all would take the service down with
// it. A rate of 0 or less lets everything through. Safe from any thread.
class RedisRateLimiter : public RequestLimiter {
public:
    // `name` tells this limiter's buckets from another's ("address", "uuid").
    RedisRateLimiter(RedisPool& redis, std::string name, double perSecond, double burst);

    bool Allow(std::string_view key) override;

private:
    RedisPool& m_redis;
    const std::string m_prefix;
    const double m_perSecond;
    const double m_burst;
    std::atomic<bool> m_failing{false};
};

}  // namespace social
