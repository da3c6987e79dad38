#include "server/BoardScore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "server/SocialApi.h"

namespace servertest {
namespace {

using social::BoardScore;
using social::RankKey;

constexpr int32_t kTenHours = 10 * 3600 * 100;
constexpr int64_t kBillion = 1'000'000'000;

// Redis keeps a sorted-set score as a double and writes it back with 17
// significant digits: the number must survive both.
int64_t ThroughRedis(int64_t encoded) {
    const double stored = static_cast<double>(std::stod(std::to_string(encoded)));
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", stored);
    return BoardScore::Parse(text).value();
}

// Every number below 2^53 is a double; the largest time under ten hours
// with the largest billionth ordinal stays under it, and so does everything
// smaller, as the number grows with both.
static_assert((int64_t{kTenHours} << BoardScore::kOrdinalBits) + kBillion < (int64_t{1} << 53));
static_assert(kBillion < BoardScore::kOrdinals);

TEST(BoardScore, TimesUnderTenHoursWithABillionOrdinalsSurviveRedisExactly) {
    const RankKey keys[] = {
        {1, 0},
        {1, 1},
        {1, kBillion},
        {kTenHours - 1, 0},
        {kTenHours - 1, 1},
        {kTenHours - 1, kBillion},
        {456'789, 123'456'789},
        {BoardScore::kExactScores - 1, BoardScore::kOrdinals - 1},
    };
    for (const RankKey& key : keys) {
        const int64_t encoded = BoardScore::Encode(key);
        EXPECT_EQ(static_cast<int64_t>(static_cast<double>(encoded)), encoded)
            << key.score << " " << key.ordinal;
        EXPECT_EQ(BoardScore::Decode(ThroughRedis(encoded)), key) << key.score << " " << key.ordinal;
    }
}

TEST(BoardScore, NumbersOrderAsKeysDoTiesByWhoWasFirst) {
    const RankKey ordered[] = {{100, 7}, {100, 8},           {100, kBillion},
                               {101, 1}, {kTenHours - 1, 0}, {kTenHours - 1, 2}};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(static_cast<double>(BoardScore::Encode(ordered[i])),
                  static_cast<double>(BoardScore::Encode(ordered[i + 1])))
            << i;
    }
}

// Beyond 2^23 hundredths the ordinal is dropped; the time itself still
// comes back exactly, up to the slowest a board takes.
TEST(BoardScore, SlowTimesKeepTheirScoreExactlyWithoutTheirOrdinal) {
    for (int32_t score : {BoardScore::kExactScores, static_cast<int32_t>(social::SocialApi::kSlowestScore)}) {
        const RankKey key{score, 12345};
        EXPECT_EQ(BoardScore::KeptOrdinal(key), 0);
        EXPECT_EQ(BoardScore::Decode(ThroughRedis(BoardScore::Encode(key))), (RankKey{score, 0}));
    }
}

TEST(BoardScore, TextThatIsNoBoardNumberIsRefused) {
    for (const char* text : {"", "abc", "1.5", "-3", "1e300", "12 "}) {
        EXPECT_FALSE(BoardScore::Parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace servertest
