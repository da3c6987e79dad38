/*
 * Judges a request's framing from its headers, then reads the body piece by piece under a byte
 * limit. Refusal comes first and splits on Transfer-Encoding: without it LengthRefusal applies the
 * length rules, with it the chunked rules apply. Read counts the bytes itself, because a chunked
 * body states no length beforehand. Refusal returns its error, while Read throws.
 */
#include "server/BodyGate.h"

#include <httplib.h>
#include <strings.h>

#include <charconv>
#include <cstdint>

namespace social {

namespace {

constexpr int kLengthRequired = 411;
constexpr int kTooLarge = 413;
constexpr int kUnsupportedMedia = 415;
constexpr int kNotImplemented = 501;

bool IsPost(const httplib::Request& request) {
    return request.method == "POST";
}

// Compares each occurrence of a repeated header without regard to case. An absent header gives
// true, so a request without Content-Encoding passes.
bool EveryValueIs(const httplib::Request& request, const char* header, const char* expected) {
    for (size_t i = 0; i < request.get_header_value_count(header); ++i) {
        if (strcasecmp(request.get_header_value(header, i).c_str(), expected) != 0) {
            return false;
        }
    }
    return true;
}

// Digits only, as httplib would otherwise read "-1" or "12abc" as some number.
std::optional<uint64_t> DeclaredLength(const std::string& text) {
    uint64_t length = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The end check also turns away a list such as "12, 12", and a number too large for 64 bits
    // sets `problem`.
    if (text.empty() || problem != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return length;
}

}  // namespace

std::optional<RequestError> BodyGate::Refusal(const httplib::Request& request) const {
    if (!EveryValueIs(request, "Content-Encoding", "identity")) {
        return RequestError(kUnsupportedMedia, "The service takes bodies without a content coding (no gzip)");
    }
    if (request.is_multipart_form_data()) {
        return RequestError(kUnsupportedMedia, "The body must be JSON, not a form");
    }
    if (!request.has_header("Transfer-Encoding")) {
        return LengthRefusal(request);
    }
    // httplib reads a body as chunks exactly when this one header says so.
    if (request.has_header("Content-Length")) {
        return RequestError::BadInput("A request has a Content-Length or a Transfer-Encoding, not both");
    }
    // A header given twice is refused even when both say chunked. Values are compared whole, so
    // "gzip, chunked" is refused as well.
    if (request.get_header_value_count("Transfer-Encoding") > 1 ||
        !EveryValueIs(request, "Transfer-Encoding", "chunked")) {
        return RequestError(kNotImplemented, "The only transfer coding the service reads is chunked");
    }
    if (!IsPost(request)) {
        return RequestError::BadInput("Only a POST request has a body");
    }
    return std::nullopt;
}

std::optional<RequestError> BodyGate::LengthRefusal(const httplib::Request& request) const {
    const size_t lengths = request.get_header_value_count("Content-Length");
    if (lengths == 0 && IsPost(request)) {
        return RequestError(kLengthRequired, "A POST request needs a Content-Length");
    }
    if (lengths == 0) {
        return std::nullopt;
    }
    // Two Content-Length headers are refused even when they agree, with the same answer as text
    // that is no number.
    const std::optional<uint64_t> length =
        lengths == 1 ? DeclaredLength(request.get_header_value("Content-Length")) : std::nullopt;
    if (!length) {
        return RequestError::BadInput("The Content-Length must be one whole number of bytes");
    }
    // A length of 0 is let through for other methods, as it announces no body.
    if (*length > 0 && !IsPost(request)) {
        return RequestError::BadInput("Only a POST request has a body");
    }
    if (*length > m_maxBodyBytes) {
        return TooLarge();
    }
    return std::nullopt;
}

std::string BodyGate::Read(const httplib::ContentReader& reader) const {
    std::string body;
    bool tooLarge = false;
    const bool whole = reader([&](const char* data, size_t length) {
        // `body` never grows past the limit, so the subtraction cannot wrap, while adding `length`
        // to the size could. With a limit of 10 and 8 bytes held, a piece of 2 fits and one of 3
        // stops the reading.
        tooLarge = length > m_maxBodyBytes - body.size();
        if (!tooLarge) {
            body.append(data, length);
        }
        return !tooLarge;
    });
    // Tested before `whole`: stopping the reader makes it report failure too, and an oversized
    // body would then be answered as a broken one.
    if (tooLarge) {
        throw TooLarge();
    }
    if (!whole) {
        throw RequestError::BadInput("The request body ended early or its chunks are broken");
    }
    return body;
}

RequestError BodyGate::TooLarge() const {
    return {kTooLarge,
            std::string("The request body is larger than ") + std::to_string(m_maxBodyBytes) + " bytes"};
}

}  // namespace social
