#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace social {

// The service's log for its operator, one line each on stderr, as text
// ("[info] text", "[warning] text", "[error] text") or as JSON objects with
// "time", "level" and "message" members. A line written while a thread
// handles a request carries that request's id. Safe from any thread. Nothing
// that identifies a player's credentials (a uuid) or a request body is ever
// written here; callers pass names and paths only.
class ServiceLog {
public:
    using Sink = std::function<void(std::string_view line)>;
    enum class Format { Text, Json };

    // One answered request.
    struct Access {
        std::string_view remote;
        std::string_view method;
        std::string_view path;
        int status = 0;
        std::string_view bytes;  // the answer's Content-Length
        double seconds = 0.0;    // from routing to the answer
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Request(const Access& access);

    // The id of the request this thread handles from now on; empty for none.
    static void SetThreadRequestId(std::string id);

    static void SetFormat(Format format);
    // Sends every line to `sink` instead of stderr, for tests that read the
    // log; an empty sink restores stderr.
    static void SetSink(Sink sink);
};

}  // namespace social
