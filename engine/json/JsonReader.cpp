#include "engine/json/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Objects this small are checked for a repeated key pair by pair.
constexpr std::size_t kPairwiseMembers = 8;
constexpr std::size_t kEmptySlot = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The letters after a backslash, and the characters they stand for.
constexpr std::string_view kEscapeLetters = "\"\\/bfnrt";
constexpr std::string_view kEscapedCharacters = "\"\\/\b\f\n\r\t";
// Longest part of a key that an error message quotes.
constexpr std::size_t kQuotedKeyLength = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "line 3, column 7" of the byte at `offset`, both counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return std::string("line ") + std::to_string(line) + ", column " + std::to_string(column);
}

// What stands at `offset`, as an error message names it.
std::string Found(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return "the end of the text";
    }
    const char c = text[offset];
    if (c == '\0') {
        return "a NUL byte";
    }
    if (c > ' ' && c <= '~') {
        return std::string("'") + c + "'";
    }
    return "a control character or a byte that is not ASCII";
}

// The length of the well-formed UTF-8 sequence `bytes` starts with; 0 when
// they start with none (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short).
std::size_t Utf8Length(std::string_view bytes) {
    const auto byte = [bytes](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const auto follows = [&byte](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return follows(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool ok = follows(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && follows(2);
        return ok ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool ok =
            follows(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && follows(2) && follows(3);
        return ok ? 4 : 0;
    }
    return 0;
}

// The four hexadecimal digits at `position`, which moves past them.
std::optional<std::uint32_t> HexUnit(std::string_view text, std::size_t& position) {
    std::uint32_t unit = 0;
    const std::string_view digits = text.substr(position, 4);
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    if (digits.size() != 4 || problem != std::errc{} || end != digits.data() + 4) {
        return std::nullopt;
    }
    position += 4;
    return unit;
}

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::string QuotedKey(const std::string& key) {
    std::string quoted(1, '"');
    quoted.append(key, 0, kQuotedKeyLength).append(key.size() > kQuotedKeyLength ? "...\"" : "\"");
    return quoted;
}

}  // namespace

JsonReader::JsonReader(std::string_view text, const Json::Limits& limits) : m_text(text), m_limits(limits) {}

// A byte order mark is no part of JSON, but an editor may put one before it.
bool JsonReader::Read(Json& root) {
    if (m_text.starts_with(kByteOrderMark)) {
        m_position = kByteOrderMark.size();
    }
    SkipWhitespace();
    if (!Value(root, 0)) {
        return false;
    }
    SkipWhitespace();
    return AtEnd() || SyntaxError("expected the end of the text");
}

// Each reading step starts at its first character and stops just after its
// last, leaving the whitespace after it to the step that called it.
bool JsonReader::Value(Json& out, int depth) {
    if (!Count()) {
        return false;
    }
    switch (Peek()) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"':
            return String(out.m_value.emplace<std::string>());
        case 't':
            out.m_value = true;
            return Literal("true");
        case 'f':
            out.m_value = false;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            if (Peek() == '-' || IsDigit(Peek())) {
                return Number(out);
            }
            return SyntaxError("expected a value");
    }
}

bool JsonReader::Object(Json& out, int depth) {
    if (!WithinDepth(depth)) {
        return false;
    }
    const std::size_t start = m_position;
    std::vector<Json::Member>& members = out.m_value.emplace<std::vector<Json::Member>>();
    Consume('{');
    if (Consume('}')) {
        return true;
    }
    do {
        if (Peek() != '"') {
            return SyntaxError("expected a key in quotes");
        }
        if (members.size() >= m_limits.maxMembers) {
            return Fail(m_position,
                        "an object has more than " + std::to_string(m_limits.maxMembers) + " members");
        }
        // Only this member's value grows while it is read, so the reference holds.
        Json::Member& member = members.emplace_back();
        if (!String(member.first)) {
            return false;
        }
        SkipWhitespace();
        if (!Consume(':')) {
            return SyntaxError("expected ':' after a key");
        }
        if (!Value(member.second, depth)) {
            return false;
        }
        SkipWhitespace();
    } while (Consume(','));
    if (!Consume('}')) {
        return SyntaxError("expected ',' or '}' after a member");
    }
    return NoRepeatedKey(members, start);
}

bool JsonReader::Array(Json& out, int depth) {
    if (!WithinDepth(depth)) {
        return false;
    }
    std::vector<Json>& elements = out.m_value.emplace<std::vector<Json>>();
    Consume('[');
    if (Consume(']')) {
        return true;
    }
    do {
        if (!Value(elements.emplace_back(), depth)) {
            return false;
        }
        SkipWhitespace();
    } while (Consume(','));
    return Consume(']') || SyntaxError("expected ',' or ']' after an element");
}

// Plain characters are copied a run at a time; only escapes and the end of
// a run are looked at one by one.
bool JsonReader::String(std::string& out) {
    const std::size_t start = m_position++;
    while (true) {
        const std::size_t runStart = m_position;
        while (!AtEnd()) {
            const auto c = static_cast<unsigned char>(m_text[m_position]);
            if (c == '"' || c == '\\' || c < 0x20) {
                break;
            }
            const std::size_t length = c < 0x80 ? 1 : Utf8Length(m_text.substr(m_position));
            if (length == 0) {
                return Fail(m_position, "a string holds bytes that are not UTF-8");
            }
            m_position += length;
        }
        out.append(m_text.data() + runStart, m_position - runStart);
        if (AtEnd()) {
            return Fail(start, "syntax error: a string is not closed");
        }
        if (Peek() == '"') {
            ++m_position;
            return true;
        }
        if (Peek() != '\\') {
            return SyntaxError("a control character in a string must be written as an escape");
        }
        if (!Escape(out)) {
            return false;
        }
    }
}

bool JsonReader::Escape(std::string& out) {
    const std::size_t start = m_position;
    const char letter = m_position + 1 < m_text.size() ? m_text[m_position + 1] : '\0';
    m_position += 2;
    if (letter == 'u') {
        return UnicodeEscape(out, start);
    }
    const std::size_t which = kEscapeLetters.find(letter);
    if (which == std::string_view::npos) {
        return Fail(start, "syntax error: not an escape of JSON");
    }
    out += kEscapedCharacters[which];
    return true;
}

// Characters past U+FFFF are written as a pair of surrogate escapes; one
// without the other is no character.
bool JsonReader::UnicodeEscape(std::string& out, std::size_t start) {
    std::optional<std::uint32_t> code = HexUnit(m_text, m_position);
    if (!code) {
        return Fail(start, "syntax error: \\u needs four hexadecimal digits");
    }
    if (IsHighSurrogate(*code)) {
        std::optional<std::uint32_t> low;
        if (m_text.substr(m_position, 2) == "\\u") {
            m_position += 2;
            low = HexUnit(m_text, m_position);
        }
        if (!low || !IsLowSurrogate(*low)) {
            return Fail(
                start, "a surrogate escape \\uD800 to \\uDBFF must be followed by one of \\uDC00 to \\uDFFF");
        }
        code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    } else if (IsLowSurrogate(*code)) {
        return Fail(start, "a surrogate escape \\uDC00 to \\uDFFF must follow one of \\uD800 to \\uDBFF");
    }
    utf8::Append(out, *code);
    return true;
}

bool JsonReader::Number(Json& out) {
    const std::size_t start = m_position;
    const bool negative = Peek() == '-';
    m_position += negative ? 1 : 0;
    const std::size_t digitsStart = m_position;
    if (!IsDigit(Peek())) {
        return SyntaxError("expected a digit");
    }
    // A 0 stands alone: JSON has no leading zeros.
    SkipDigits(Peek() == '0' ? 1 : std::string_view::npos);
    const std::size_t digitsEnd = m_position;
    Json::Number& number = out.m_value.emplace<Json::Number>();
    number.integer = true;
    if (Peek() == '.') {
        ++m_position;
        if (!IsDigit(Peek())) {
            return SyntaxError("expected a digit after the decimal point");
        }
        SkipDigits(std::string_view::npos);
        number.integer = false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++m_position;
        m_position += Peek() == '+' || Peek() == '-' ? 1 : 0;
        if (!IsDigit(Peek())) {
            return SyntaxError("expected a digit in the exponent");
        }
        SkipDigits(std::string_view::npos);
        number.integer = false;
    }
    if (number.integer &&
        WholeNumber(m_text.substr(digitsStart, digitsEnd - digitsStart), negative, number)) {
        return true;
    }
    const std::string_view token = m_text.substr(start, m_position - start);
    const auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), number.value);
    return problem == std::errc{} || Fail(start, "the number is beyond the range of a double");
}

// A whole number up to 64 bits unsigned; false for a longer one, which is
// then read as a double.
bool JsonReader::WholeNumber(std::string_view digits, bool negative, Json::Number& number) {
    std::uint64_t magnitude = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (problem != std::errc{}) {
        return false;
    }
    const std::uint64_t largest =
        std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
    if (magnitude <= largest) {
        number.fitsInt64 = true;
        // Modulo 2^64, which is exact for -2^63 as well.
        number.exact = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
        number.value = static_cast<double>(number.exact);
    } else {
        number.value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    }
    return true;
}

bool JsonReader::Literal(std::string_view word) {
    if (m_text.substr(m_position, word.size()) != word) {
        return SyntaxError("expected a value");
    }
    m_position += word.size();
    return true;
}

bool JsonReader::WithinDepth(int depth) {
    return depth <= Json::kMaxDepth ||
           Fail(m_position, "values are nested more than " + std::to_string(Json::kMaxDepth) + " deep");
}

bool JsonReader::Count() {
    return ++m_values <= m_limits.maxValues ||
           Fail(m_position, "the text holds more than " + std::to_string(m_limits.maxValues) + " values");
}

bool JsonReader::NoRepeatedKey(const std::vector<Json::Member>& members, std::size_t start) {
    const std::string* repeated = RepeatedKey(members);
    return repeated == nullptr ||
           Fail(start, "the key " + QuotedKey(*repeated) + " appears twice in one object");
}

// Pair by pair for a small object; for a larger one, by a table of member
// indexes under the keys' hashes (open addressing), so that the check stays
// linear and allocates only when an object is larger than all before it.
const std::string* JsonReader::RepeatedKey(const std::vector<Json::Member>& members) {
    if (members.size() <= kPairwiseMembers) {
        for (std::size_t i = 1; i < members.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (members[i].first == members[j].first) {
                    return &members[i].first;
                }
            }
        }
        return nullptr;
    }
    std::size_t slots = 16;
    while (slots < 2 * members.size()) {
        slots *= 2;
    }
    m_keySlots.assign(slots, kEmptySlot);
    const std::hash<std::string> hash;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string& key = members[i].first;
        for (std::size_t slot = hash(key) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (m_keySlots[slot] == kEmptySlot) {
                m_keySlots[slot] = i;
                break;
            }
            if (members[m_keySlots[slot]].first == key) {
                return &key;
            }
        }
    }
    return nullptr;
}

bool JsonReader::Consume(char c) {
    if (Peek() != c) {
        return false;
    }
    ++m_position;
    SkipWhitespace();
    return true;
}

void JsonReader::SkipWhitespace() {
    while (!AtEnd()) {
        const char c = m_text[m_position];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++m_position;
    }
}

// At most `most` digits.
void JsonReader::SkipDigits(std::size_t most) {
    const std::size_t start = m_position;
    while (!AtEnd() && IsDigit(m_text[m_position]) && m_position - start < most) {
        ++m_position;
    }
}

bool JsonReader::Fail(std::size_t position, const std::string& what) {
    m_error = LineAndColumn(m_text, position) + ": " + what;
    return false;
}

bool JsonReader::SyntaxError(const std::string& expected) {
    return Fail(m_position, "syntax error: " + expected + ", found " + Found(m_text, m_position));
}

}  // namespace engine
