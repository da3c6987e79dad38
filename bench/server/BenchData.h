#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace socialbench {

// The benchmark's players and their best times, the same in every store:
// player p (from 1) is "P" + p with discriminator 0000 and the uuid text
// UuidOf(p), and has a best time on each of `levels` levels.
struct BenchShape {
    int64_t players = 1'000'000;
    int levels = 15;
};

std::string UuidOf(int64_t player);
std::string UsernameOf(int64_t player);
// Hundredths of a second, spread over 10 to 6,010 seconds.
int32_t SeededScore(int64_t player, int level);

// Fill a new database through the service's own schema (the service creates
// it here), with bulk statements rather than the service's one-by-one writes.
void SeedSqlite(const std::filesystem::path& dataDir, const BenchShape& shape);
void SeedPostgres(const std::string& url, const BenchShape& shape);
// One sorted set per level ("Level_" + number), members the usernames.
void SeedRedis(int port, const BenchShape& shape);
// The scaled-out service's copies of which player each uuid belongs to, as
// Redis holds them once every player has come once.
void SeedRedisUsers(int port, const BenchShape& shape);

}  // namespace socialbench
