#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// What came back for one HttpRequest, read once it is done.
struct HttpResponse {
    // A longer answer is refused as a network error, so a broken or hostile
    // service cannot fill the device's memory.
    static constexpr size_t kMaxTextBytes = 16u * 1024u * 1024u;

    int64_t statusCode = 0;     // 0 when no answer came
    bool httpError = false;     // an answer with a status of 400 or above
    bool networkError = false;  // no answer: refused, unreachable, timed out or cut short
    std::string text;           // the answer's body, as the service sent it
    std::string error;          // why it failed, for the log; empty when it did not
};

}  // namespace engine
