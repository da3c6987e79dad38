#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace social {

// A player's uuid is their credential: whoever holds it acts as the player.
// The service hands it out once and afterwards keeps only its SHA-256 digest,
// in memory and in the database, the way a password is kept; a stolen
// database does not give anyone a player's uuid.
class Uuid {
public:
    using Digest = std::array<uint8_t, 32>;

    struct DigestHash {
        size_t operator()(const Digest& digest) const;
    };

    // A new random (version 4) uuid, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx",
    // from the kernel's cryptographic random source. Throws std::runtime_error
    // when that source fails.
    static std::string Generate();

    // The digest of the text exactly as sent; any text has one, so a malformed
    // uuid is simply one that matches no player.
    static Digest DigestOf(std::string_view uuid);

    // 64 lowercase hex digits, the digest's form in the database.
    static std::string ToHex(const Digest& digest);
    // Any bytes in lower-case hex.
    static std::string ToHex(std::span<const uint8_t> bytes);
    // The digest written by ToHex; false for any other text.
    static bool FromHex(std::string_view hex, Digest& digest);
};

}  // namespace social
