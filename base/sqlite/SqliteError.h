#pragma once

#include <stdexcept>

namespace base {

// SQLite refused a statement; the message is SQLite's reason. Each store turns
// it into its own error at its boundary, naming the file or the action.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace base
