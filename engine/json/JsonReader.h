#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

// Reads JSON text (RFC 8259, strictly: one value, nothing after it but
// whitespace, UTF-8 only) into a Json tree in one pass, in time linear in the
// text's length. Recursion is bounded by Json::kMaxDepth, so no text can
// exhaust the stack. Used by Json::Parse.
class JsonReader {
public:
    // `text` must outlive the reader.
    JsonReader(std::string_view text, const Json::Limits& limits);

    // False when the text is not one JSON value within the limits; Error()
    // then says what is wrong and where ("line 3, column 7: ...").
    bool Read(Json& root);
    const std::string& Error() const { return m_error; }

private:
    bool Value(Json& out, int depth);
    bool Object(Json& out, int depth);
    bool Array(Json& out, int depth);
    bool String(std::string& out);
    bool Escape(std::string& out);
    bool UnicodeEscape(std::string& out, std::size_t start);
    bool Number(Json& out);
    bool WholeNumber(std::string_view digits, bool negative, Json::Number& number);
    bool Literal(std::string_view word);

    // One more value, containers included; false past the limit.
    bool Count();
    // False for a container opened `depth` deep past Json::kMaxDepth.
    bool WithinDepth(int depth);
    bool NoRepeatedKey(const std::vector<Json::Member>& members, std::size_t start);
    const std::string* RepeatedKey(const std::vector<Json::Member>& members);
    // Skips `c` and any whitespace after it; false when the next character is not `c`.
    bool Consume(char c);
    void SkipWhitespace();
    void SkipDigits(std::size_t most);
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }

    bool Fail(std::size_t position, const std::string& what);
    bool SyntaxError(const std::string& expected);

    std::string_view m_text;
    const Json::Limits m_limits;
    std::size_t m_position = 0;
    std::size_t m_values = 0;
    std::vector<std::size_t> m_keySlots;  // the duplicate check's table, kept between objects
    std::string m_error;
};

}  // namespace engine
