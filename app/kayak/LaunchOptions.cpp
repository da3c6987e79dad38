#include "app/kayak/LaunchOptions.h"

#include <charconv>

#include "engine/store/DataFolder.h"

namespace kayak {

namespace {

std::optional<long long> ParseFrameCount(std::string_view text) {
    long long value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc{} || end != text.data() + text.size() || value < 0) {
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
            options.frames = ParseFrameCount(args[++i]);
            if (!options.frames) {
                error = "--frames needs a whole number of frames, not '" + std::string(args[i]) + "'";
                return options;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = std::filesystem::path(args[++i]);
        } else if (arg == "--script" && hasValue) {
            options.script = std::filesystem::path(args[++i]);
        } else {
            error = "unknown or incomplete option '" + std::string(arg) + "'";
            return options;
        }
    }
    if (options.screenshot && !options.frames) {
        error = "--screenshot needs --frames N to know which frame to write";
    }
    return options;
}

}  // namespace kayak
