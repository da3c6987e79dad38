#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Stops the process with `what` when a property of the code under test does
// not hold, so that libFuzzer keeps the input as a crash and its replay fails.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "Property does not hold: %s\n", what);
        std::abort();
    }
}

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
