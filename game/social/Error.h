#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace QuillSocial {

// The failed result of a request to the social service: a text for the log
// or the player, and a rough kind. Callers show or log the message; none of
// them branches on the code.
class Error {
public:
    enum class Code { InputError = 0, MissingResource = 1, ServerError = 2, Unreachable = 3 };

    Error() = default;
    explicit Error(std::string text, Code kind = Code::InputError) : message(std::move(text)), code(kind) {}

    // The service's use of the codes: 403 is a missing resource, 404 an
    // unreachable one, not the other way round.
    static Code CodeFromHTTPStatus(int64_t httpStatus);

    std::string message;
    Code code = Code::InputError;
};

}  // namespace QuillSocial
