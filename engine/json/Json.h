#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A JSON value and its children, for data files and messages. Reading never
// throws: a missing member or element, or a value of another kind, reads as
// the empty (null) node, and the As* accessors return the given default for a
// value of the wrong kind. Object members keep the order they were written in.
class Json {
public:
    using Member = std::pair<std::string, Json>;

    // Deeper nesting is refused by Parse, so that no input can exhaust the stack.
    static constexpr int kMaxDepth = 256;

    Json() = default;
    Json(bool value);
    Json(int value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);

    static Json Object();
    static Json Array();

    // The value in `text`, or nullopt with `error` saying what is wrong and
    // where ("line 3, column 7: ...").
    static std::optional<Json> Parse(std::string_view text, std::string& error);

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsObject() const { return m_kind == Kind::Object; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsNumber() const { return m_kind == Kind::Number; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsBool() const { return m_kind == Kind::Bool; }
    // A number written (or built) without a fraction or exponent.
    bool IsInteger() const { return IsNumber() && m_integer; }

    float AsFloat(float def = 0.0f) const;
    double AsDouble(double def = 0.0) const;
    // Numbers with a fraction are cut towards zero, and those beyond the range
    // of int are held at its ends.
    int AsInt(int def = 0) const;
    std::string AsString(std::string def = {}) const;
    bool AsBool(bool def = false) const;

    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    bool Contains(std::string_view key) const;

    // Members of an object or elements of an array; 0 for any other value.
    std::size_t size() const;
    // Empty for a value that is not an object (respectively an array).
    const std::vector<Member>& Members() const;
    const std::vector<Json>& Elements() const;

    // Building: a value that is not an object (an array) becomes an empty one
    // first. Set replaces a member of the same name where it stands.
    Json& Set(std::string key, Json value);
    Json& Push(Json value);

    // Compact text, members in their order.
    std::string Dump() const;

private:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    friend class JsonBuilder;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    bool m_integer = false;
    double m_number = 0.0;
    std::string m_string;
    std::vector<Json> m_elements;
    std::vector<Member> m_members;
};

}  // namespace engine
