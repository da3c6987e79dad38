#pragma once

#include <string_view>

namespace social {

// Decides whether a request of `key` (an address or a uuid) may be served
// now, each request taking one of the key's tokens. Safe from any thread.
class RequestLimiter {
public:
    virtual ~RequestLimiter() = default;

    // Takes a token for `key`; false when its bucket is empty.
    virtual bool Allow(std::string_view key) = 0;
};

}  // namespace social
