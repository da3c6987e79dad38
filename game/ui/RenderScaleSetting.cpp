/*
 * Looks for a render scale in the configuration sources and falls back to the default, using Parse
 * both to judge each candidate and to convert the chosen one.
 */
#include "game/ui/RenderScaleSetting.h"

#include <string>

#include "base/settings/ParseNumber.h"
#include "engine/core/Log.h"
#include "game/services/ConfigSources.h"

std::optional<float> RenderScaleSetting::Parse(std::string_view text) {
    const std::optional<float> scale = base::ParseNumber<float>(base::ConfigFile::Trimmed(text));
    // Both ends count: 0.5 and 1 pass, 0.49 and 1.01 do not.
    return scale && *scale >= kMinimum && *scale <= 1.0f ? scale : std::nullopt;
}

float RenderScaleSetting::Read(const base::Environment& environment, const std::filesystem::path& dataDir) {
    const ConfigSources sources(environment, dataDir);
    const std::optional<std::string> found =
        sources.Find(kVariable, kKey, [](const std::string& value, const std::string& source) {
            if (Parse(value)) {
                return true;
            }
            engine::Log::Warning("Ignoring the render scale '" + value + "' from " + source +
                                 ": it is a number from 0.5 to 1");
            return false;
        });
    // Parsing again cannot fail here, as long as Find returns only a value the check above
    // accepted.
    return found ? *Parse(*found) : kDefault;
}
