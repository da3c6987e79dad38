#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace social {

// A request's JSON object, read member by member with the type each member
// must have. Every reader throws RequestError (400) naming the member when it
// is missing or of another type, so no endpoint works on a wrong guess.
class RequestBody {
public:
    // Throws RequestError (400) when `text` is not a JSON object within `limits`.
    static RequestBody Parse(std::string_view text, const engine::Json::Limits& limits);

    bool Has(std::string_view member) const;
    std::string Text(std::string_view member) const;
    // nullopt when the member is absent; a member of another type still throws.
    std::optional<std::string> OptionalText(std::string_view member) const;
    // A JSON integer (no fraction or exponent) from `lowest` to `highest`.
    int64_t Integer(std::string_view member, int64_t lowest, int64_t highest) const;
    // A JSON integer of at least `lowest`; one above `highest`, however
    // large, reads as `highest`.
    int64_t CappedInteger(std::string_view member, int64_t lowest, int64_t highest) const;
    const engine::Json& Object(std::string_view member) const;

private:
    explicit RequestBody(engine::Json root) : m_root(std::move(root)) {}

    // The member, which must be there and be a JSON integer.
    const engine::Json& WholeNumber(std::string_view member) const;

    engine::Json m_root;
};

}  // namespace social
