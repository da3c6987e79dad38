#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The numbers are written into settings files: never change one.
enum class StoreValueKind { Text = 1, Int = 2, Float = 3, FloatArray = 4, Vector3Array = 5 };

// One stored setting as a person reads it, for listings and tools.
struct StoreEntry {
    std::string key;
    StoreValueKind kind = StoreValueKind::Text;
    // Text as is, numbers with enough digits to read back the same value, and
    // arrays one element per line, a 3-vector as "x y z".
    std::string value;
    // How many elements an array holds; 1 for a single value.
    size_t length = 1;

    // "text", "int", "float", "float[N]" or "vector3[N]".
    std::string KindName() const;
};

}  // namespace engine
