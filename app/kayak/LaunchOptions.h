#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LocalAdvertising.h"

namespace base {
class CommandLine;
}

namespace kayak {

// What the game was asked to do on its command line.
struct LaunchOptions {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<long long> frames;                  // stop after this many frames
    long long drawEvery = 1;                          // test hook: draw one frame in this many
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame of a counted run
    std::optional<std::filesystem::path> script;      // timed input to replay
    std::optional<std::filesystem::path> audioOut;    // developer hook: the run's whole mix as a WAV file
    std::optional<int> level;                         // the level to open after start-up; 0 is the tutorial
    bool autopilot = false;                           // paddle in every race
    std::optional<uint64_t> seed;           // the game's seed: each level run's random numbers come from it
    std::optional<std::string> serviceUrl;  // the social service's address, before the other sources
    std::optional<std::string> nick;        // developer hook: the name a new player is created with
    std::optional<std::string> follow;      // developer hook: a username to follow once online
    bool visitMap = false;                  // developer hook: open the map, let it resubmit, exit
    // How the local advertising service's ads go: play, fail, or never ready.
    engine::LocalAdvertising::Mode ads = engine::LocalAdvertising::Mode::Plays;
    bool watchAd = false;     // developer hook: ask for a rewarded ad for coins once ads have started
    bool frameStats = false;  // print the frame times as one JSON line at exit
    // The share of the window the 3D scene is drawn at, before the other sources.
    std::optional<float> renderScale;
    bool showHelp = false;

    static constexpr std::string_view kUsage =
        "usage: kayak [--data-dir DIR] [--headless] [--frames N] [--screenshot PATH] [--script FILE]\n"
        "             [--level N|tutorial] [--autopilot] [--seed S]\n"
        "             [--service-url URL] [--ads normal|fail|not-ready] [--nick NAME] [--follow USERNAME]\n"
        "             [--visit-map] [--watch-ad] [--audio-out FILE.wav] [--frame-stats]\n"
        "             [--render-scale S] [--draw-every N]\n"
        "  --data-dir DIR     where the stored settings live (default: the XDG data folder)\n"
        "  --headless         no window and no audio device; the same game runs\n"
        "  --frames N         stop after N frames of 1/60 s, drawn as fast as they can be\n"
        "  --screenshot PATH  write the last frame drawn as a PNG (needs --frames and a window)\n"
        "  --script FILE      replay timed presses, releases, keys, taps on elements by name (tap\n"
        "                     A/B[i]=TEXT) and dump-ui lines from FILE; exit code 3 when a tap\n"
        "                     finds no target within 3600 frames\n"
        "  --level N|tutorial open that level after start-up, waiting at its start\n"
        "  --autopilot        paddle in every race; without --script also press the start, and after\n"
        "                     the race print its result as one JSON line and exit\n"
        "  --seed S           the seed of every level run's random numbers (default: 1 for a scripted,\n"
        "                     counted or piloted run, a fresh one for a person's game)\n"
        "  --service-url URL  the social service's address (else $KAYAK_SERVICE_URL, else the\n"
        "                     service-url line of kayak.conf in the data folder, else offline)\n"
        "  --render-scale S   draw the 3D scene at S (0.5 to 1) of the window's width and height and\n"
        "                     scale it up, the interface at full size (else $KAYAK_RENDER_SCALE, else\n"
        "                     the render-scale line of kayak.conf, else 0.75)\n"
        "  --frame-stats      at exit, print the frame times (the whole frame and each phase) as one\n"
        "                     JSON line; F3 in a window shows the frame overlay either way\n"
        "  --ads normal|fail|not-ready\n"
        "                     the local ads play a 5-second countdown (normal, the default), fail to\n"
        "                     play, or are never ready\n"
        "developer and test hooks:\n"
        "  --nick NAME        with no player yet, create one called NAME once the service answers\n"
        "  --follow USERNAME  once online, follow USERNAME (nick#discriminator)\n"
        "  --visit-map        open the map, wait until its resubmission of best times settled, exit\n"
        "  --watch-ad         once ads have started, ask for a rewarded ad for coins, as the shop will\n"
        "  --audio-out FILE   write the run's whole mix (effects, ambience, music) to a WAV file,\n"
        "                     rendered without a sound card, headless too\n"
        "  --draw-every N     in a window, draw only every N-th frame (and the screenshot's); the game\n"
        "                     still runs every frame, so long scripted runs finish sooner\n";

    // The options, or an error text naming what was wrong.
    static LaunchOptions Parse(const std::vector<std::string_view>& args, std::string& error);

private:
    // Each returns empty, or what is wrong.
    std::string Take(const base::CommandLine& line);
    std::string TakeNumbers(const base::CommandLine& line);
    std::string CombinationProblem() const;
};

}  // namespace kayak
