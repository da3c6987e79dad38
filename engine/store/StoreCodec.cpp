/*
 * Turns floats and arrays into the bytes of the value column, reads each kind back from a row, and
 * renders values as text for listings. Floats are packed and unpacked by shifts, so the byte order
 * of the machine plays no part. Each Decode checks the column's SQLite type, and where needed its
 * size or range, before it touches its output. Describe picks a C++ type from the entry's kind and
 * goes through those same Decode overloads, so a listing accepts just what they accept. No state
 * is kept between calls.
 */
#include "engine/store/StoreCodec.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <limits>
#include <optional>

#include "base/sqlite/Statement.h"

namespace engine {

namespace {

using base::Statement;
constexpr size_t kFloatBytes = StoreCodec::kFloatBytes;

// `index` counts floats, not bytes, and is not checked here: callers make sure the four bytes from
// index * 4 exist. Byte i supplies the bits from 8 * i up, so 00 00 80 3F gives 0x3F800000, which
// is 1.0f.
float FloatAt(std::span<const std::byte> bytes, size_t index) {
    uint32_t bits = 0;
    for (size_t i = 0; i < kFloatBytes; ++i) {
        bits |= std::to_integer<uint32_t>(bytes[index * kFloatBytes + i]) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

// Sets both the size check and the stride of the array code. An element type of more than one
// float needs its own value here, besides its AppendElement, ReadElement and ValueText overloads.
template <typename Element>
constexpr size_t kFloatsPerElement = 1;
template <>
constexpr size_t kFloatsPerElement<Vector3> = 3;

void AppendElement(std::vector<std::byte>& bytes, float value) {
    std::array<std::byte, kFloatBytes> floatBytes = StoreCodec::Encode(value);
    bytes.insert(bytes.end(), floatBytes.begin(), floatBytes.end());
}

void AppendElement(std::vector<std::byte>& bytes, const Vector3& value) {
    AppendElement(bytes, value.x);
    AppendElement(bytes, value.y);
    AppendElement(bytes, value.z);
}

void ReadElement(std::span<const std::byte> bytes, size_t firstFloat, float& out) {
    out = FloatAt(bytes, firstFloat);
}

void ReadElement(std::span<const std::byte> bytes, size_t firstFloat, Vector3& out) {
    out = {FloatAt(bytes, firstFloat), FloatAt(bytes, firstFloat + 1), FloatAt(bytes, firstFloat + 2)};
}

template <typename Element>
std::vector<std::byte> ArrayBytes(std::span<const Element> values) {
    std::vector<std::byte> bytes;
    // The exact final size, so the appends never reallocate: two Vector3 take 2 * 3 * 4 = 24
    // bytes.
    bytes.reserve(values.size() * kFloatsPerElement<Element> * kFloatBytes);
    for (const Element& value : values) {
        AppendElement(bytes, value);
    }
    return bytes;
}

// The span owns nothing, so callers copy the floats out before they return.
std::optional<std::span<const std::byte>> Blob(const Statement& row, int column) {
    if (row.ColumnType(column) != SQLITE_BLOB) {
        return std::nullopt;
    }
    return row.ColumnBlob(column);
}

template <typename Element>
bool DecodeArray(const Statement& row, int column, std::vector<Element>& out) {
    constexpr size_t elementBytes = kFloatsPerElement<Element> * kFloatBytes;
    std::optional<std::span<const std::byte>> bytes = Blob(row, column);
    // Refused before `out` is resized: 20 bytes make five floats but no Vector3 array, since 20 %
    // 12 is 8. A blob of zero bytes passes and gives an empty array.
    if (!bytes || bytes->size() % elementBytes != 0) {
        return false;
    }
    out.resize(bytes->size() / elementBytes);
    for (size_t i = 0; i < out.size(); ++i) {
        ReadElement(*bytes, i * kFloatsPerElement<Element>, out[i]);
    }
    return true;
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    std::array<char, 32> text{};
    // The shortest form of a float fits well within 32 characters, so the error code is not looked
    // at. to_chars writes no terminator; written.ptr marks the end.
    std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

std::string ValueText(const std::string& value) {
    return value;
}
std::string ValueText(int32_t value) {
    return std::to_string(value);
}
std::string ValueText(float value) {
    return FloatText(value);
}
std::string ValueText(const Vector3& value) {
    return FloatText(value.x) + " " + FloatText(value.y) + " " + FloatText(value.z);
}

template <typename Element>
std::string ValueText(const std::vector<Element>& values) {
    std::string text;
    for (const Element& value : values) {
        // An empty text marks the first element, which works because no element renders as an
        // empty string.
        if (!text.empty()) {
            text += '\n';
        }
        text += ValueText(value);
    }
    return text;
}

// Text lands here too, so a string has length 1 however many characters it holds.
template <typename Value>
size_t LengthOf(const Value&) {
    return 1;
}
template <typename Element>
size_t LengthOf(const std::vector<Element>& values) {
    return values.size();
}

template <typename Value>
bool DescribeAs(const Statement& row, int column, StoreEntry& entry) {
    // Decoding into a local keeps the entry's value and length as they were when the decode fails.
    Value value{};
    if (!StoreCodec::Decode(row, column, value)) {
        return false;
    }
    entry.value = ValueText(value);
    entry.length = LengthOf(value);
    return true;
}

}  // namespace

std::array<std::byte, kFloatBytes> StoreCodec::Encode(float value) {
    auto bits = std::bit_cast<uint32_t>(value);
    std::array<std::byte, kFloatBytes> bytes{};
    for (size_t i = 0; i < kFloatBytes; ++i) {
        bytes[i] = static_cast<std::byte>(bits >> (8 * i));
    }
    return bytes;
}

std::vector<std::byte> StoreCodec::Encode(std::span<const float> values) {
    return ArrayBytes(values);
}

std::vector<std::byte> StoreCodec::Encode(std::span<const Vector3> values) {
    return ArrayBytes(values);
}

bool StoreCodec::Decode(const Statement& row, int column, std::string& out) {
    // SQLite converts a number to text on request, so without this test a value of another kind
    // would pass.
    if (row.ColumnType(column) != SQLITE_TEXT) {
        return false;
    }
    out = row.ColumnText(column);
    return true;
}

bool StoreCodec::Decode(const Statement& row, int column, int32_t& out) {
    int64_t value = 0;
    // The 64-bit overload reads first, then the range is checked: 2147483648 is refused rather
    // than wrapped to a negative number.
    if (!Decode(row, column, value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool StoreCodec::Decode(const Statement& row, int column, int64_t& out) {
    if (row.ColumnType(column) != SQLITE_INTEGER) {
        return false;
    }
    out = row.ColumnInt(column);
    return true;
}

bool StoreCodec::Decode(const Statement& row, int column, float& out) {
    std::optional<std::span<const std::byte>> bytes = Blob(row, column);
    // Exactly one float. An array of one float has the same four bytes and would pass, so only the
    // stored kind tells the two apart.
    if (!bytes || bytes->size() != kFloatBytes) {
        return false;
    }
    out = FloatAt(*bytes, 0);
    return true;
}

bool StoreCodec::Decode(const Statement& row, int column, std::vector<float>& out) {
    return DecodeArray(row, column, out);
}

bool StoreCodec::Decode(const Statement& row, int column, std::vector<Vector3>& out) {
    return DecodeArray(row, column, out);
}

// `entry.kind` must be set before the call, as it selects the decoder.
bool StoreCodec::Describe(const Statement& row, int column, StoreEntry& entry) {
    switch (entry.kind) {
        case StoreValueKind::Text:
            return DescribeAs<std::string>(row, column, entry);
        case StoreValueKind::Int:
            return DescribeAs<int32_t>(row, column, entry);
        case StoreValueKind::Float:
            return DescribeAs<float>(row, column, entry);
        case StoreValueKind::FloatArray:
            return DescribeAs<std::vector<float>>(row, column, entry);
        case StoreValueKind::Vector3Array:
            return DescribeAs<std::vector<Vector3>>(row, column, entry);
    }
    // Reached when `kind` holds a number outside the enum, which a cast from a stored number can
    // produce.
    return false;
}

}  // namespace engine
