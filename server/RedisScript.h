#pragma once

#include <string>

namespace social {

// A Lua script as Redis keeps it once run: by the SHA-1 digest of its text,
// so that each call sends the digest (EVALSHA) and not the whole text.
class RedisScript {
public:
    explicit RedisScript(std::string text);

    const std::string& Text() const { return m_text; }
    // The digest in lower-case hex, as EVALSHA takes it.
    const std::string& Digest() const { return m_digest; }

private:
    std::string m_text;
    std::string m_digest;
};

}  // namespace social
