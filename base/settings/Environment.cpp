/*
 * Wraps getenv, copying the value found, so a variable set to nothing differs from an unset one.
 */
#include "base/settings/Environment.h"

#include <cstdlib>

namespace base {

Environment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace base
