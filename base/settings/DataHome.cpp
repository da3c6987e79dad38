/*
 * Picks a program's data folder from two environment variables, falling back to the working
 * directory.
 */
#include "base/settings/DataHome.h"

#include <string>

namespace base {

std::filesystem::path DataHome::Of(std::string_view program, const Environment& environment) {
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME").value_or("");
    // An unset, empty or relative value is not absolute, so it falls through to HOME.
    if (dataHome.is_absolute()) {
        return dataHome / program;
    }
    const std::string home = environment("HOME").value_or("");
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / program;
    }
    return std::filesystem::path(".") / (std::string(program) + "-data");
}

}  // namespace base
