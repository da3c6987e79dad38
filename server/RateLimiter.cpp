/*
 * Decides from a key's token count whether a request may pass, hashing the key to one of 16 shards
 * so that keys in different shards do not wait on one mutex. No timer refills buckets: Allow works
 * out the tokens earned since the bucket's last refill.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace social {

namespace {

constexpr size_t kBucketsBeforeForgetting = 4096;

}  // namespace

// Allow spends a whole token, so a burst below 1 would refuse everyone for good.
RateLimiter::RateLimiter(double perSecond, double burst)
    : m_perSecond(perSecond), m_burst(std::max(burst, 1.0)) {}

bool RateLimiter::Allow(std::string_view key) {
    if (m_perSecond <= 0.0) {
        return true;
    }
    Shard& shard = m_shards[std::hash<std::string_view>{}(key) % m_shards.size()];
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(shard.mutex);
    if (shard.buckets.size() >= kBucketsBeforeForgetting) {
        ForgetFull(shard, now);
    }
    auto [bucket, fresh] = shard.buckets.try_emplace(std::string(key), Bucket{m_burst, now});
    Bucket& held = bucket->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - held.refilled).count();
        // At 2 per second and burst 5, 0.5 tokens become 2.5 after one second.
        held.tokens = std::min(m_burst, held.tokens + seconds * m_perSecond);
        held.refilled = now;
    }
    if (held.tokens < 1.0) {
        return false;
    }
    held.tokens -= 1.0;
    return true;
}

// The caller must hold the shard's mutex.
void RateLimiter::ForgetFull(Shard& shard, Clock::time_point now) const {
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.refilled).count();
        return entry.second.tokens + seconds * m_perSecond >= m_burst;
    });
}

}  // namespace social
