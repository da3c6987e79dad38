#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kayak {

// What the game was asked to do on its command line.
struct LaunchOptions {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    bool showHelp = false;

    static constexpr std::string_view kUsage =
        "usage: kayak [--data-dir DIR] [--headless] [--frames N]\n"
        "  --data-dir DIR  where the stored settings live (default: the XDG data folder)\n"
        "  --headless      no window and no audio device; the same game runs\n"
        "  --frames N      stop after N frames\n";

    // The options, or an error text naming what was wrong.
    static LaunchOptions Parse(const std::vector<std::string_view>& args, std::string& error);
};

}  // namespace kayak
