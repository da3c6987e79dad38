/*
 * Parses a request's body once and hands out its members checked by type and range. Parse is the
 * way in and refuses a root that is not an object, so the readers can look members up in m_root
 * without checking it again. The number readers share WholeNumber for the presence and type checks
 * and add their own range rule. Failures leave as a RequestError with status 400.
 */
#include "server/RequestBody.h"

#include <algorithm>

#include "server/RequestError.h"

namespace social {

namespace {

std::string Quoted(std::string_view member) {
    return std::string("\"").append(member).append("\"");
}

}  // namespace

RequestBody RequestBody::Parse(std::string_view text, const engine::Json::Limits& limits) {
    std::string error;
    std::optional<engine::Json> root = engine::Json::Parse(text, limits, error);
    if (!root) {
        throw RequestError::BadInput("The body cannot be read as JSON: " + error);
    }
    if (!root->IsObject()) {
        throw RequestError::BadInput("The body must be a JSON object");
    }
    return RequestBody(std::move(*root));
}

bool RequestBody::Has(std::string_view member) const {
    return m_root.Contains(member);
}

std::string RequestBody::Text(std::string_view member) const {
    if (!Has(member)) {
        throw RequestError::BadInput(Quoted(member) + " is missing");
    }
    // The dereference cannot meet nullopt: the member is there, so OptionalText either returns its
    // text or throws.
    return *OptionalText(member);
}

std::optional<std::string> RequestBody::OptionalText(std::string_view member) const {
    if (!Has(member)) {
        return std::nullopt;
    }
    const engine::Json& value = m_root[member];
    if (!value.IsString()) {
        throw RequestError::BadInput(Quoted(member) + " must be text");
    }
    return value.AsString();
}

int64_t RequestBody::Integer(std::string_view member, int64_t lowest, int64_t highest) const {
    // A whole number beyond 64 bits gives nullopt here and gets the same range message as one that
    // is merely too large.
    const std::optional<int64_t> number = WholeNumber(member).AsInt64();
    if (!number || *number < lowest || *number > highest) {
        throw RequestError::BadInput(Quoted(member) + " must be from " + std::to_string(lowest) + " to " +
                                     std::to_string(highest));
    }
    return *number;
}

// An integer beyond 64 bits has no exact value, but its sign says which end it lies beyond.
int64_t RequestBody::CappedInteger(std::string_view member, int64_t lowest, int64_t highest) const {
    const engine::Json& value = WholeNumber(member);
    const std::optional<int64_t> number = value.AsInt64();
    // With a range of 0 to 100, 250 passes here and is cut to 100 below; 10 to the 30th has no
    // 64-bit value but is positive, so it also reads as 100, while its negative is refused.
    if (number ? *number < lowest : value.AsDouble() < 0.0) {
        throw RequestError::BadInput(Quoted(member) + " must be at least " + std::to_string(lowest));
    }
    return number ? std::min(*number, highest) : highest;
}

// The reference points into m_root, so it must not outlive this body; the same holds for Object.
const engine::Json& RequestBody::WholeNumber(std::string_view member) const {
    if (!Has(member)) {
        throw RequestError::BadInput(Quoted(member) + " is missing");
    }
    const engine::Json& value = m_root[member];
    if (!value.IsInteger()) {
        throw RequestError::BadInput(Quoted(member) + " must be a whole number");
    }
    return value;
}

const engine::Json& RequestBody::Object(std::string_view member) const {
    if (!Has(member)) {
        throw RequestError::BadInput(Quoted(member) + " is missing");
    }
    const engine::Json& value = m_root[member];
    if (!value.IsObject()) {
        throw RequestError::BadInput(Quoted(member) + " must be an object");
    }
    return value;
}

}  // namespace social
