#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/RequestError.h"

namespace httplib {
struct Request;
class ContentReader;
}  // namespace httplib

namespace social {

// The rules a request's framing must keep before the service reads a byte of
// its body, and the reading itself, never past the body limit. Every request
// is framed one way only: a POST has one Content-Length or the chunked
// coding, any other request has no body, and no body comes compressed (a
// gzip body of 1 MiB could inflate to a thousand times that). A request
// refused here has its body unread, so its connection must close after the
// answer: what follows on it is no request.
class BodyGate {
public:
    explicit BodyGate(std::size_t maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // The refusal a request earns by its headers alone: 411 for a POST of no
    // stated length, 413 for one longer than the limit, 415 for a content
    // coding or a form, 501 for a transfer coding other than chunked, 400 for
    // any other framing the rules above do not allow. nullopt for none.
    std::optional<RequestError> Refusal(const httplib::Request& request) const;

    // The body of a request that passed Refusal, read no further than the
    // limit. Throws RequestError: 413 past the limit, 400 when the body ends
    // early or its chunks are broken.
    std::string Read(const httplib::ContentReader& reader) const;

private:
    std::optional<RequestError> LengthRefusal(const httplib::Request& request) const;
    RequestError TooLarge() const;

    const std::size_t m_maxBodyBytes;
};

}  // namespace social
