#include "app/kayak/LaunchOptions.h"

#include <charconv>

#include "engine/store/DataFolder.h"

namespace kayak {

namespace {

// A whole number of at least `minimum`, and nothing else.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, Number minimum) {
    Number value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc{} || end != text.data() + text.size() || value < minimum) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LaunchOptions LaunchOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    LaunchOptions options;
    options.dataDir = engine::DataFolder::Default();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = std::filesystem::path(args[++i]);
        } else if (arg == "--frames" && hasValue) {
            options.frames = ParseWhole<long long>(args[++i], 0);
            if (!options.frames) {
                error = "--frames needs a whole number of frames, not '" + std::string(args[i]) + "'";
                return options;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = std::filesystem::path(args[++i]);
        } else if (arg == "--script" && hasValue) {
            options.script = std::filesystem::path(args[++i]);
        } else if (arg == "--level" && hasValue) {
            const std::string_view level = args[++i];
            options.level = level == "tutorial" ? std::optional<int>(0) : ParseWhole<int>(level, 1);
            if (!options.level) {
                error =
                    "--level needs a level number from 1, or 'tutorial', not '" + std::string(level) + "'";
                return options;
            }
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--seed" && hasValue) {
            const std::optional<uint64_t> seed = ParseWhole<uint64_t>(args[++i], 0);
            if (!seed) {
                error = "--seed needs a whole number, not '" + std::string(args[i]) + "'";
                return options;
            }
            options.seed = *seed;
        } else if (arg == "--service-url" && hasValue) {
            options.serviceUrl = std::string(args[++i]);
        } else if (arg == "--nick" && hasValue) {
            options.nick = std::string(args[++i]);
        } else if (arg == "--follow" && hasValue) {
            options.follow = std::string(args[++i]);
        } else if (arg == "--visit-map") {
            options.visitMap = true;
        } else {
            error = "unknown or incomplete option '" + std::string(arg) + "'";
            return options;
        }
    }
    if (options.screenshot && !options.frames) {
        error = "--screenshot needs --frames N to know which frame to write";
    } else if (options.level.has_value() != options.autopilot) {
        error = "--level and --autopilot go together";
    } else if (options.visitMap && options.autopilot) {
        error = "--visit-map and --autopilot each run on their own";
    }
    return options;
}

}  // namespace kayak
