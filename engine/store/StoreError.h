#pragma once

#include <stdexcept>

namespace engine {

// The stored settings cannot be opened, created or written; the message names
// the file or folder and the reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
