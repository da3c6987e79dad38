#pragma once

#include <functional>
#include <string_view>

namespace social {

// The service's log for its operator: "[info] text", "[warning] text" or
// "[error] text", one line each, on stderr. Safe from any thread. Nothing that
// identifies a player's credentials (a uuid) or a request body is ever written
// here; callers pass names and paths only.
class ServiceLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Sends every line to `sink` instead of stderr, for tests that read the
    // log; an empty sink restores stderr.
    static void SetSink(Sink sink);
};

}  // namespace social
