/*
 * Limits requests by keeping one token bucket per key in Redis, changed by a Lua script that runs
 * on the server. Allow builds the bucket's name from the limiter's prefix and the key's digest,
 * passes the rate and burst as text and takes a reply of 1 as yes. The threads share m_failing,
 * which remembers whether the last outcome was a failure.
 */
#include "server/RedisRateLimiter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "server/ServiceLog.h"
#include "server/Uuid.h"

namespace social {

namespace {

// KEYS[1] the bucket; ARGV the rate a second and the burst. Returns 1 when a
// token was taken.
const RedisScript kTakeToken(R"(
local now = redis.call('TIME')
local seconds = tonumber(now[1]) + tonumber(now[2]) / 1000000
local rate = tonumber(ARGV[1])
local burst = tonumber(ARGV[2])
local bucket = redis.call('HMGET', KEYS[1], 'tokens', 'at')
local tokens = tonumber(bucket[1]) or burst
local at = tonumber(bucket[2]) or seconds
tokens = math.min(burst, tokens + math.max(0, seconds - at) * rate)
local taken = 0
if tokens >= 1 then
  tokens = tokens - 1
  taken = 1
end
redis.call('HSET', KEYS[1], 'tokens', string.format('%.6f', tokens), 'at', string.format('%.6f', seconds))
redis.call('EXPIRE', KEYS[1], math.ceil((burst - tokens) / rate) + 1)
return taken
)");

// Seventeen significant digits carry a double to Lua and back unchanged; the stream's default of
// six would round the rate.
std::string Number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

}  // namespace

// A burst below 1 is raised to 1, since the script takes a token only from a bucket holding at
// least one and caps the refill at the burst.
RedisRateLimiter::RedisRateLimiter(RedisPool& redis, std::string name, double perSecond, double burst)
    : m_redis(redis),
      m_prefix("kayak:limit:" + name + ":"),
      m_perSecond(perSecond),
      m_burst(std::max(burst, 1.0)) {}

// A uuid is a secret; Redis sees only its digest.
bool RedisRateLimiter::Allow(std::string_view key) {
    // Returning here also keeps a rate of 0 out of the script, which divides by it to set the
    // expiry.
    if (m_perSecond <= 0.0) {
        return true;
    }
    const std::string bucket = m_prefix + Uuid::ToHex(Uuid::DigestOf(key));
    try {
        const RedisReply taken = m_redis.Run(kTakeToken, {bucket}, {Number(m_perSecond), Number(m_burst)});
        if (m_failing.exchange(false)) {
            ServiceLog::Info("Redis answers the rate limits again");
        }
        return taken.integer == 1;
    } catch (const RedisError& error) {
        // The exchange lets just the one thread that flips the flag write the line.
        if (!m_failing.exchange(true)) {
            ServiceLog::Error(std::string("Rate limits let everything through: ") + error.what());
        }
        return true;
    }
}

}  // namespace social
