#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON value and its children, for data files and messages. Reading never
// throws: a missing member or element, or a value of another kind, reads as
// the empty (null) node, and the As* accessors return the given default for a
// value of the wrong kind. Object members keep the order they were written in.
//
// Parse is strict: one value and only whitespace around it (a UTF-8 byte
// order mark before it aside), UTF-8 only, and no object that names a key
// twice. JSON leaves a repeated key to each
// reader, and readers differ (the first wins, or the last); a request with
// two "uuid" members could then be checked by one layer under one uuid and
// acted on by another under the other. Refused, it has one reading only.
class Json {
public:
    using Member = std::pair<std::string, Json>;

    // Deeper nesting is refused by Parse, so that no input can exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // How much one text may hold before Parse refuses it, which bounds the
    // memory a text can make the tree take. The defaults suit the game's own
    // files; a service reading bodies from anyone sets lower ones.
    struct Limits {
        std::size_t maxMembers = 1'000'000;   // of any one object
        std::size_t maxValues = 100'000'000;  // in the whole text, containers included
    };

    Json() = default;
    Json(bool value);
    Json(int value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);

    static Json Object();
    static Json Array();

    // The value in `text`, or nullopt with `error` saying what is wrong and
    // where ("line 3, column 7: ..."). Linear in the length of the text.
    static std::optional<Json> Parse(std::string_view text, std::string& error);
    static std::optional<Json> Parse(std::string_view text, const Limits& limits, std::string& error);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsObject() const { return std::holds_alternative<std::vector<Member>>(m_value); }
    bool IsArray() const { return std::holds_alternative<std::vector<Json>>(m_value); }
    bool IsNumber() const { return std::holds_alternative<Number>(m_value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    // A number written (or built) without a fraction or exponent.
    bool IsInteger() const { return IsNumber() && std::get<Number>(m_value).integer; }

    float AsFloat(float def = 0.0f) const;
    double AsDouble(double def = 0.0) const;
    // Numbers with a fraction are cut towards zero, and those beyond the range
    // of int are held at its ends.
    int AsInt(int def = 0) const;
    // The exact value of an integer that fits 64 bits; nullopt for any other
    // value, a number with a fraction or an integer beyond int64 among them.
    std::optional<std::int64_t> AsInt64() const;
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
    friend class JsonReader;

    struct Number {
        double value = 0.0;
        std::int64_t exact = 0;  // the value, when fitsInt64
        bool integer = false;
        bool fitsInt64 = false;
    };

    // One kind at a time, so that a node of a large tree stays small.
    std::variant<std::monostate, bool, Number, std::string, std::vector<Json>, std::vector<Member>> m_value;
};

}  // namespace engine
