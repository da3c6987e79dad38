#include "server/RequestBody.h"

#include "server/RequestError.h"

namespace social {

namespace {

std::string Quoted(std::string_view member) {
    return "\"" + std::string(member) + "\"";
}

}  // namespace

RequestBody RequestBody::Parse(std::string_view text) {
    std::string error;
    std::optional<engine::Json> root = engine::Json::Parse(text, error);
    if (!root) {
        throw RequestError::BadInput("The body is not JSON: " + error);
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
    if (!Has(member)) {
        throw RequestError::BadInput(Quoted(member) + " is missing");
    }
    const engine::Json& value = m_root[member];
    if (!value.IsInteger()) {
        throw RequestError::BadInput(Quoted(member) + " must be a whole number");
    }
    const double number = value.AsDouble();
    if (number < static_cast<double>(lowest) || number > static_cast<double>(highest)) {
        throw RequestError::BadInput(Quoted(member) + " must be from " + std::to_string(lowest) + " to " +
                                     std::to_string(highest));
    }
    return static_cast<int64_t>(number);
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
