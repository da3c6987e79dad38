#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/RankIndex.h"

namespace social {

// A best time and its ordinal as one number, ordered as RankKey orders them,
// for a board kept as a Redis sorted set (whose scores are doubles).
//
// The number is score * 2^30 + ordinal. A double holds every integer below
// 2^53 exactly, and a score below kExactScores (2^23 hundredths, 23.3 hours)
// with an ordinal below 2^30 (over a billion bests) stays below 2^53, so no
// time a player can row rounds. A slower time, up to the slowest a board
// takes (2^26 hundredths), is kept with ordinal 0: still exact, since a
// multiple of 2^30 below 2^56 is, but ties among such times are then ordered
// by player and not by who was first.
class BoardScore {
public:
    static constexpr int kOrdinalBits = 30;
    static constexpr int64_t kOrdinals = int64_t{1} << kOrdinalBits;
    static constexpr int32_t kExactScores = int32_t{1} << 23;

    // The number of `key`; its ordinal must be below kOrdinals.
    static int64_t Encode(const RankKey& key);
    static RankKey Decode(int64_t encoded);
    // The part of `key`'s ordinal the number keeps: the ordinal, or 0 for a
    // slow time.
    static int64_t KeptOrdinal(const RankKey& key);
    // A sorted-set score as Redis writes it; nullopt when it is not a whole
    // number a board could hold.
    static std::optional<int64_t> Parse(std::string_view text);
};

}  // namespace social
