#pragma once

namespace social {

// Lua for scripts that keep a version of what some Redis keys show (a
// board's pages, the names): `version(key)` reads it and `move(key)` moves it
// on with a change. A missing version starts from Redis's clock in
// microseconds, so that a Redis restarted empty never repeats a version an
// instance has seen.
constexpr const char* kRedisVersionsLua = R"(
local function version(key)
  local held = redis.call('GET', key)
  if held then
    return held
  end
  local now = redis.call('TIME')
  local started = now[1] .. string.format('%06d', tonumber(now[2]))
  redis.call('SET', key, started)
  return started
end
local function move(key)
  version(key)
  redis.call('INCR', key)
end
)";

}  // namespace social
