/*
 * Pairs a Lua script's text with its SHA-1 digest, worked out once at construction.
 */
#include "server/RedisScript.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <span>

#include "server/Uuid.h"

namespace social {

namespace {

std::string Sha1Hex(const std::string& text) {
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha1(), nullptr);
    return Uuid::ToHex(std::span<const uint8_t>(digest.data(), length));
}

}  // namespace

// m_text must stay declared before m_digest: members initialise in that order, and the digest is
// taken from m_text because `text` has been moved from.
RedisScript::RedisScript(std::string text) : m_text(std::move(text)), m_digest(Sha1Hex(m_text)) {}

}  // namespace social
