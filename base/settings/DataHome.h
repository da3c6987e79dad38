#pragma once

#include <filesystem>
#include <string_view>

#include "base/settings/Environment.h"

namespace base {

// Where a program keeps its files between runs, by the XDG rule.
class DataHome {
public:
    // $XDG_DATA_HOME/`program` when that is set to an absolute path, else
    // $HOME/.local/share/`program`, else ./`program`-data.
    static std::filesystem::path Of(std::string_view program,
                                    const Environment& environment = ProcessEnvironment());
};

}  // namespace base
