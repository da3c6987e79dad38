/*
 * Builds, queries and writes a tree of JSON values held in one variant per node. Parsing is handed
 * to JsonReader, which fills the nodes directly, while writing first converts the tree to
 * nlohmann's type. Lookups go through Members() and Elements(), which yield an empty list for a
 * value of another kind, so a failed lookup ends at one shared null node and chained lookups need
 * no checks between them.
 */
#include "engine/json/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"

namespace engine {

namespace {

using Nlohmann = nlohmann::ordered_json;

const Json& EmptyNode() {
    static const Json empty;
    return empty;
}

Nlohmann ToNlohmann(const Json& node) {
    if (node.IsBool()) {
        return node.AsBool();
    }
    if (node.IsString()) {
        return node.AsString();
    }
    // Must come before the double branch: 9007199254740993 has no exact double and would be
    // written changed. Integers beyond int64 give nullopt here and go on as doubles.
    if (std::optional<std::int64_t> exact = node.AsInt64()) {
        return *exact;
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

Json::Json(bool value) : m_value(value) {}

Json::Json(int value) : m_value(Number{static_cast<double>(value), value, true, true}) {}

// A double never counts as an integer, even a whole one: Json(3.0) gives 3 from AsInt() but
// nullopt from AsInt64().
Json::Json(double value) : m_value(Number{value, 0, false, false}) {}

// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and wins over one to std::string.
Json::Json(const char* value) : m_value(std::in_place_type<std::string>, value) {}

Json::Json(std::string value) : m_value(std::move(value)) {}

Json Json::Object() {
    Json object;
    object.m_value.emplace<std::vector<Member>>();
    return object;
}

Json Json::Array() {
    Json array;
    array.m_value.emplace<std::vector<Json>>();
    return array;
}

std::optional<Json> Json::Parse(std::string_view text, std::string& error) {
    return Parse(text, Limits{}, error);
}

std::optional<Json> Json::Parse(std::string_view text, const Limits& limits, std::string& error) {
    JsonReader reader(text, limits);
    Json root;
    // On failure the root may be half filled; it is dropped here and never reaches the caller.
    if (!reader.Read(root)) {
        error = reader.Error();
        return std::nullopt;
    }
    error.clear();
    return root;
}

float Json::AsFloat(float def) const {
    return static_cast<float>(AsDouble(def));
}

double Json::AsDouble(double def) const {
    const Number* number = std::get_if<Number>(&m_value);
    return number != nullptr ? number->value : def;
}

int Json::AsInt(int def) const {
    if (!IsNumber()) {
        return def;
    }
    // Clamped before the cast, because converting a double outside int's range is undefined. So
    // -2.9 gives -2 and 1e12 gives 2147483647.
    double limited = std::clamp(std::trunc(AsDouble()), static_cast<double>(std::numeric_limits<int>::min()),
                                static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

std::optional<std::int64_t> Json::AsInt64() const {
    const Number* number = std::get_if<Number>(&m_value);
    // The flag decides, as `exact` is left at 0 for numbers that do not fit.
    return number != nullptr && number->fitsInt64 ? std::optional<std::int64_t>(number->exact) : std::nullopt;
}

std::string Json::AsString(std::string def) const {
    const std::string* text = std::get_if<std::string>(&m_value);
    return text != nullptr ? *text : def;
}

bool Json::AsBool(bool def) const {
    const bool* value = std::get_if<bool>(&m_value);
    return value != nullptr ? *value : def;
}

// Scans the members in order, so the cost grows with the object. The reference points into this
// tree and may dangle once the tree is changed.
const Json& Json::operator[](std::string_view key) const {
    for (const auto& [name, value] : Members()) {
        if (name == key) {
            return value;
        }
    }
    return EmptyNode();
}

const Json& Json::operator[](std::size_t index) const {
    const std::vector<Json>& elements = Elements();
    return index < elements.size() ? elements[index] : EmptyNode();
}

// Tells a missing member from one that is present but null, which operator[] cannot.
bool Json::Contains(std::string_view key) const {
    const std::vector<Member>& members = Members();
    return std::any_of(members.begin(), members.end(),
                       [key](const Member& member) { return member.first == key; });
}

std::size_t Json::size() const {
    return IsObject() ? Members().size() : Elements().size();
}

const std::vector<Json::Member>& Json::Members() const {
    // Static, so the reference returned for a value of another kind stays valid after the call.
    static const std::vector<Member> none;
    const std::vector<Member>* members = std::get_if<std::vector<Member>>(&m_value);
    return members != nullptr ? *members : none;
}

const std::vector<Json>& Json::Elements() const {
    static const std::vector<Json> none;
    const std::vector<Json>* elements = std::get_if<std::vector<Json>>(&m_value);
    return elements != nullptr ? *elements : none;
}

// The scan keeps keys unique, at a cost that grows with each member added. Any earlier value that
// is not an object is lost, but `value` is taken by copy or move beforehand, so it may come from
// this very node.
Json& Json::Set(std::string key, Json value) {
    if (!IsObject()) {
        *this = Object();
    }
    std::vector<Member>& members = std::get<std::vector<Member>>(m_value);
    for (auto& [name, existing] : members) {
        if (name == key) {
            existing = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    if (!IsArray()) {
        *this = Array();
    }
    std::get<std::vector<Json>>(m_value).push_back(std::move(value));
    return *this;
}

// Holds a full second copy of the tree while writing. The indent of -1 puts everything on one
// line, and nlohmann writes NaN and infinities as null.
std::string Json::Dump() const {
    // Text that is not valid UTF-8 is written with replacement characters
    // rather than refused.
    return ToNlohmann(*this).dump(-1, ' ', false, Nlohmann::error_handler_t::replace);
}

}  // namespace engine
