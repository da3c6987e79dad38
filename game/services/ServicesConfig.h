#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/settings/Environment.h"

// The addresses the platform services open, from the installation's
// configuration (ConfigSources): the environment variables
// KAYAK_STORE_PAGE_URL and KAYAK_MAKER_PAGE_URL, else the lines
// "store-page-url=ADDRESS" and "maker-page-url=ADDRESS" of kayak.conf, else
// the defaults. Only a plain http or https address is taken.
struct ServicesConfig {
    // The game's page in the store, where the review request leads.
    static constexpr std::string_view kDefaultStorePageURL = "https://kayak-game.invalid/store";
    // The maker's page on the social network.
    static constexpr std::string_view kDefaultMakerPageURL = "https://kayak-game.invalid/maker";
    static constexpr const char* kStorePageVariable = "KAYAK_STORE_PAGE_URL";
    static constexpr const char* kMakerPageVariable = "KAYAK_MAKER_PAGE_URL";
    static constexpr std::string_view kStorePageKey = "store-page-url";
    static constexpr std::string_view kMakerPageKey = "maker-page-url";

    std::string storePageURL{kDefaultStorePageURL};
    std::string makerPageURL{kDefaultMakerPageURL};

    static ServicesConfig Read(const base::Environment& environment, const std::filesystem::path& dataDir);
    // From ConfigSources::Current(): reads the file, so call it on a press,
    // not per frame.
    static ServicesConfig Current();
};
