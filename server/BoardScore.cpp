#include "server/BoardScore.h"

#include <charconv>
#include <cmath>

namespace social {

int64_t BoardScore::Encode(const RankKey& key) {
    return (int64_t{key.score} << kOrdinalBits) + KeptOrdinal(key);
}

RankKey BoardScore::Decode(int64_t encoded) {
    return {static_cast<int32_t>(encoded >> kOrdinalBits), encoded & (kOrdinals - 1)};
}

int64_t BoardScore::KeptOrdinal(const RankKey& key) {
    return key.score < kExactScores ? key.ordinal : 0;
}

// Redis writes a whole score below 2^53 as its digits, and larger ones of
// ours (multiples of 2^30) in exponent form, so the text is read as a double.
std::optional<int64_t> BoardScore::Parse(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0.0 || value >= 0x1p62 ||
        std::floor(value) != value) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

}  // namespace social
