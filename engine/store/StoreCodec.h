#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/store/StoreEntry.h"

namespace base {
class Statement;
}

namespace engine {

// How each kind of setting is kept in the value column of the settings file,
// and how it reads for a person. Whole numbers and text are SQLite's own;
// floats are little-endian IEEE-754 singles, so that every bit (the sign of
// zero, NaN payloads) comes back on any device, and an array is its floats one
// after another. Installations hold these bytes: never change them.
class StoreCodec {
public:
    static constexpr size_t kFloatBytes = 4;

    static std::array<std::byte, kFloatBytes> Encode(float value);
    // Allocates the bytes.
    static std::vector<std::byte> Encode(std::span<const float> values);
    static std::vector<std::byte> Encode(std::span<const Vector3> values);

    // Each reads the value in `column` of the current row into `out`; false,
    // leaving `out` untouched, when the column does not hold what the kind
    // promises. The arrays reuse the memory of `out`.
    static bool Decode(const base::Statement& row, int column, std::string& out);
    static bool Decode(const base::Statement& row, int column, int32_t& out);
    static bool Decode(const base::Statement& row, int column, int64_t& out);
    static bool Decode(const base::Statement& row, int column, float& out);
    static bool Decode(const base::Statement& row, int column, std::vector<float>& out);
    static bool Decode(const base::Statement& row, int column, std::vector<Vector3>& out);

    // Fills `entry.value` and `entry.length` from the value in `column`, read
    // as `entry.kind`; false when it does not hold that kind.
    static bool Describe(const base::Statement& row, int column, StoreEntry& entry);
};

}  // namespace engine
