#include "engine/json/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Nlohmann = nlohmann::ordered_json;

// Whole numbers at least this large are written as doubles, beyond which an
// integer of 64 bits would not hold them.
constexpr double kLargestExactInteger = 9.0e18;

const Json& EmptyNode() {
    static const Json empty;
    return empty;
}

// "line 3, column 7" of the character at the 1-based `position` of `text`.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    std::size_t offset = std::min(position == 0 ? 0 : position - 1, text.size());
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reader's own words without its exception id and its own idea of the position.
std::string Reason(const std::exception& error) {
    std::string_view what = error.what();
    if (std::size_t idEnd = what.find("] "); idEnd != std::string_view::npos) {
        what.remove_prefix(idEnd + 2);
    }
    if (what.starts_with("parse error at line")) {
        if (std::size_t colon = what.find(": "); colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
    }
    return std::string(what);
}

}  // namespace

// Builds the tree while the reader walks the text, so that nesting is bounded
// before any recursion over the tree can happen.
class JsonBuilder {
public:
    explicit JsonBuilder(std::string_view text) : m_text(text) {}

    Json& Root() { return m_root; }
    const std::string& Error() const { return m_error; }

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Nlohmann::number_integer_t value) { return AddInteger(static_cast<double>(value)); }
    bool number_unsigned(Nlohmann::number_unsigned_t value) { return AddInteger(static_cast<double>(value)); }
    bool number_float(Nlohmann::number_float_t value, const Nlohmann::string_t&) { return Add(Json(value)); }
    bool string(Nlohmann::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Nlohmann::binary_t&) { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }

    bool key(Nlohmann::string_t& name) {
        if (m_open.back()->Contains(name)) {
            return Fail("the key \"" + name + "\" appears twice in one object");
        }
        m_key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) {
        return Fail(LineAndColumn(m_text, TokenStart(position, lastToken)) + ": " + Reason(error));
    }

private:
    // The reader stops at the end of the offending token; a person looks for its start.
    std::size_t TokenStart(std::size_t position, std::string_view token) const {
        const std::size_t length = token.size();
        if (length == 0 || length > position || position > m_text.size() ||
            m_text.substr(position - length, length) != token) {
            return position;
        }
        return position - length + 1;
    }

    bool AddInteger(double value) {
        Json number(value);
        number.m_integer = true;
        return Add(std::move(number));
    }

    bool Open(Json container) {
        if (static_cast<int>(m_open.size()) >= Json::kMaxDepth) {
            return Fail("values are nested more than " + std::to_string(Json::kMaxDepth) + " deep");
        }
        m_open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    // Only the innermost open container ever grows, so the pointers to the
    // outer ones stay valid.
    Json& Place(Json value) {
        if (m_open.empty()) {
            return m_root = std::move(value);
        }
        Json& parent = *m_open.back();
        if (parent.IsArray()) {
            parent.m_elements.push_back(std::move(value));
            return parent.m_elements.back();
        }
        parent.m_members.emplace_back(std::move(m_key), std::move(value));
        return parent.m_members.back().second;
    }

    bool Fail(std::string error) {
        m_error = std::move(error);
        return false;
    }

    std::string_view m_text;
    Json m_root;
    std::vector<Json*> m_open;
    std::string m_key;
    std::string m_error;
};

namespace {

Nlohmann ToNlohmann(const Json& node) {
    if (node.IsBool()) {
        return node.AsBool();
    }
    if (node.IsString()) {
        return node.AsString();
    }
    if (node.IsInteger() && std::fabs(node.AsDouble()) < kLargestExactInteger) {
        return static_cast<std::int64_t>(std::llround(node.AsDouble()));
    }
    if (node.IsNumber()) {
        return node.AsDouble();
    }
    if (node.IsArray()) {
        Nlohmann array = Nlohmann::array();
        for (const Json& element : node.Elements()) {
            array.push_back(ToNlohmann(element));
        }
        return array;
    }
    if (node.IsObject()) {
        Nlohmann object = Nlohmann::object();
        for (const auto& [key, value] : node.Members()) {
            object[key] = ToNlohmann(value);
        }
        return object;
    }
    return nullptr;
}

}  // namespace

Json::Json(bool value) : m_kind(Kind::Bool), m_bool(value) {}

Json::Json(int value) : m_kind(Kind::Number), m_integer(true), m_number(value) {}

Json::Json(double value) : m_kind(Kind::Number), m_number(value) {}

Json::Json(const char* value) : m_kind(Kind::String), m_string(value) {}

Json::Json(std::string value) : m_kind(Kind::String), m_string(std::move(value)) {}

Json Json::Object() {
    Json object;
    object.m_kind = Kind::Object;
    return object;
}

Json Json::Array() {
    Json array;
    array.m_kind = Kind::Array;
    return array;
}

std::optional<Json> Json::Parse(std::string_view text, std::string& error) {
    JsonBuilder builder(text);
    try {
        if (!Nlohmann::sax_parse(text, &builder)) {
            error = builder.Error();
            return std::nullopt;
        }
    } catch (const std::exception& failure) {
        // The reader reports most faults through the builder, but some
        // (numbers too large for a double) it throws.
        error = Reason(failure);
        return std::nullopt;
    }
    error.clear();
    return std::move(builder.Root());
}

float Json::AsFloat(float def) const {
    return IsNumber() ? static_cast<float>(m_number) : def;
}

double Json::AsDouble(double def) const {
    return IsNumber() ? m_number : def;
}

int Json::AsInt(int def) const {
    if (!IsNumber()) {
        return def;
    }
    double limited = std::clamp(std::trunc(m_number), static_cast<double>(std::numeric_limits<int>::min()),
                                static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

std::string Json::AsString(std::string def) const {
    return IsString() ? m_string : def;
}

bool Json::AsBool(bool def) const {
    return IsBool() ? m_bool : def;
}

const Json& Json::operator[](std::string_view key) const {
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return value;
        }
    }
    return EmptyNode();
}

const Json& Json::operator[](std::size_t index) const {
    return index < m_elements.size() ? m_elements[index] : EmptyNode();
}

bool Json::Contains(std::string_view key) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [key](const Member& member) { return member.first == key; });
}

std::size_t Json::size() const {
    return IsObject() ? m_members.size() : m_elements.size();
}

const std::vector<Json::Member>& Json::Members() const {
    return m_members;
}

const std::vector<Json>& Json::Elements() const {
    return m_elements;
}

Json& Json::Set(std::string key, Json value) {
    if (!IsObject()) {
        *this = Object();
    }
    for (auto& [name, existing] : m_members) {
        if (name == key) {
            existing = std::move(value);
            return *this;
        }
    }
    m_members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    if (!IsArray()) {
        *this = Array();
    }
    m_elements.push_back(std::move(value));
    return *this;
}

std::string Json::Dump() const {
    // Text that is not valid UTF-8 is written with replacement characters
    // rather than refused.
    return ToNlohmann(*this).dump(-1, ' ', false, Nlohmann::error_handler_t::replace);
}

}  // namespace engine
