#pragma once

#include <functional>
#include <optional>
#include <string>

namespace base {

// Reads one environment variable: nullopt when it is unset. Settings take one
// of these rather than calling getenv, so that tests can hand in a table.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// This process's environment.
Environment ProcessEnvironment();

}  // namespace base
