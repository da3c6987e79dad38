/*
 * Creates random uuids, hashes uuid text with SHA-256 and converts digests to hex and back. The
 * functions share no state.
 */
#include "server/Uuid.h"

#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace social {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void FillRandom(uint8_t* bytes, size_t count) {
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what is already filled.
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::runtime_error(std::string("The system's random source failed: ") +
                                     std::strerror(errno));
        }
        filled += static_cast<size_t>(got);
    }
}

// Upper-case digits give -1 as well, so each digest has exactly one accepted spelling.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

size_t Uuid::DigestHash::operator()(const Digest& digest) const {
    // The digest is already uniformly spread; its first bytes make a fine hash.
    size_t hash = 0;
    std::memcpy(&hash, digest.data(), sizeof(hash));
    return hash;
}

std::string Uuid::Generate() {
    std::array<uint8_t, 16> bytes{};
    FillRandom(bytes.data(), bytes.size());
    // Keeps the low four bits and sets the high ones to 4: 0xab becomes 0x4b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    // Keeps the low six bits and sets the top two to 10, so 0xff becomes 0xbf and this digit is 8,
    // 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0f];
    }
    return text;
}

Uuid::Digest Uuid::DigestOf(std::string_view uuid) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(uuid.data()), uuid.size(), digest.data());
    return digest;
}

std::string Uuid::ToHex(const Digest& digest) {
    return ToHex(std::span<const uint8_t>(digest));
}

std::string Uuid::ToHex(std::span<const uint8_t> bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0f];
    }
    return hex;
}

// On a bad digit `digest` may already be partly overwritten, so it is usable only after true.
bool Uuid::FromHex(std::string_view hex, Digest& digest) {
    if (hex.size() != digest.size() * 2) {
        return false;
    }
    for (size_t i = 0; i < digest.size(); ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For example, "a7" gives 10 * 16 + 7 = 167.
        digest[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace social
