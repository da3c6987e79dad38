/*
 * Turns the command line into a LaunchOptions or an error text naming the first problem found.
 * Parse declares the known names, then splits the words, converts the values in Take and
 * TakeNumbers, and checks combinations; each stage runs only while the error is empty. Options not
 * given keep their default or stay empty. After an error the returned options may be only partly
 * filled.
 */
#include "app/kayak/LaunchOptions.h"

#include "game/ui/RenderScaleSetting.h"

#include "base/settings/CommandLine.h"
#include "base/settings/ParseNumber.h"
#include "engine/store/DataFolder.h"

namespace kayak {

namespace {

// A whole number of at least `minimum`, and nothing else.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, Number minimum) {
    // Unparsable text and a number below the minimum give the same empty result: "0" fails with
    // minimum 1 but passes with minimum 0.
    std::optional<Number> value = base::ParseNumber<Number>(text);
    return value && *value >= minimum ? value : std::nullopt;
}

}  // namespace

LaunchOptions LaunchOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    base::CommandLine line;
    // A new option needs its name here or among the switches below, and a matching read in Take or
    // TakeNumbers.
    for (std::string_view name :
         {"data-dir", "frames", "screenshot", "script", "level", "seed", "service-url", "ads", "nick",
          "follow", "audio-out", "render-scale", "draw-every"}) {
        line.AddValue(name);
    }
    for (std::string_view name : {"headless", "autopilot", "visit-map", "watch-ad", "frame-stats"}) {
        line.AddSwitch(name);
    }
    LaunchOptions options;
    options.dataDir = engine::DataFolder::Default();
    error = line.Parse(args);
    if (error.empty()) {
        error = options.Take(line);
    }
    if (error.empty()) {
        error = options.CombinationProblem();
    }
    return options;
}

std::string LaunchOptions::Take(const base::CommandLine& line) {
    // Help does not end the checks, so a bad value beside it still produces an error.
    showHelp = line.HelpAsked();
    headless = line.Has("headless");
    autopilot = line.Has("autopilot");
    visitMap = line.Has("visit-map");
    watchAd = line.Has("watch-ad");
    frameStats = line.Has("frame-stats");
    if (std::optional<std::string> folder = line.Value("data-dir")) {
        dataDir = *folder;
    }
    screenshot = line.Value("screenshot");
    audioOut = line.Value("audio-out");
    script = line.Value("script");
    serviceUrl = line.Value("service-url");
    nick = line.Value("nick");
    follow = line.Value("follow");
    if (std::optional<std::string> text = line.Value("ads")) {
        std::optional<engine::LocalAdvertising::Mode> mode = engine::LocalAdvertising::ParseMode(*text);
        if (!mode) {
            return "--ads needs normal, fail or not-ready, not '" + *text + "'";
        }
        ads = *mode;
    }
    return TakeNumbers(line);
}

std::string LaunchOptions::TakeNumbers(const base::CommandLine& line) {
    if (std::optional<std::string> text = line.Value("frames")) {
        frames = ParseWhole<long long>(*text, 0);
        if (!frames) {
            return "--frames needs a whole number of frames, not '" + *text + "'";
        }
    }
    if (std::optional<std::string> text = line.Value("draw-every")) {
        // The minimum is 1 because GameRunner takes the frame number modulo drawEvery, and zero
        // would divide by zero.
        const std::optional<long long> every = ParseWhole<long long>(*text, 1);
        if (!every) {
            return "--draw-every needs a whole number of frames from 1, not '" + *text + "'";
        }
        drawEvery = *every;
    }
    if (std::optional<std::string> text = line.Value("level")) {
        // The tutorial is stored as 0, yet the text "0" is refused because numbers start from 1.
        level = *text == "tutorial" ? std::optional<int>(0) : ParseWhole<int>(*text, 1);
        if (!level) {
            return "--level needs a level number from 1, or 'tutorial', not '" + *text + "'";
        }
    }
    if (std::optional<std::string> text = line.Value("render-scale")) {
        renderScale = RenderScaleSetting::Parse(*text);
        if (!renderScale) {
            return "--render-scale needs a number from 0.5 to 1, not '" + *text + "'";
        }
    }
    if (std::optional<std::string> text = line.Value("seed")) {
        seed = ParseWhole<uint64_t>(*text, 0);
        // Tests whether parsing failed, not the number, so a seed of 0 is accepted.
        if (!seed) {
            return "--seed needs a whole number, not '" + *text + "'";
        }
    }
    return {};
}

std::string LaunchOptions::CombinationProblem() const {
    if (screenshot && !frames) {
        return "--screenshot needs --frames N to know which frame to write";
    }
    // `level` counts as given even when it holds 0 for the tutorial. GameRunner returns the
    // autopilot's result before it looks at the map visit, so the two could not both decide the
    // exit code.
    if (visitMap && (autopilot || level)) {
        return "--visit-map runs on its own, without --level or --autopilot";
    }
    return {};
}

}  // namespace kayak
