#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/settings/Environment.h"

// What the settings popup takes from the installation's configuration rather
// than from the scene: where "more games" leads, and whether a release build
// shows the two developer buttons. Each comes from the first of these that
// holds a usable value:
//
//   1. the environment variables KAYAK_MORE_GAMES_URL and
//      KAYAK_DEVELOPER_BUTTONS
//   2. the lines "more-games-url=ADDRESS" and "developer-buttons=on" in
//      "kayak.conf" in the data folder (the file the service address is
//      read from)
//   3. the defaults: kDefaultMoreGamesURL, and no developer buttons
//
// (ConfigSources.) The address is handed to the system browser, so only a
// plain http or https address is taken; anything else is logged and the
// next source asked.
struct SettingsConfig {
    static constexpr std::string_view kDefaultMoreGamesURL = "https://kayak-game.invalid/more-games";
    static constexpr const char* kMoreGamesVariable = "KAYAK_MORE_GAMES_URL";
    static constexpr const char* kDeveloperButtonsVariable = "KAYAK_DEVELOPER_BUTTONS";
    static constexpr std::string_view kMoreGamesKey = "more-games-url";
    static constexpr std::string_view kDeveloperButtonsKey = "developer-buttons";

    std::string moreGamesURL{kDefaultMoreGamesURL};
    bool developerButtons = false;

    static SettingsConfig Read(const base::Environment& environment, const std::filesystem::path& dataDir);
    // This process's environment and the data folder of the stored settings
    // (none without a store: only the environment counts). Reads the file:
    // call it when a popup is built, not per frame.
    static SettingsConfig Current();
};
