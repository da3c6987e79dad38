/*
 * Builds the two page addresses by starting from the defaults and overwriting those for which
 * ConfigSources finds a usable value. Read takes its sources from the caller, Current from the
 * running process.
 */
#include "game/services/ServicesConfig.h"

#include "game/services/ConfigSources.h"

namespace {

ServicesConfig ReadFrom(const ConfigSources& sources) {
    ServicesConfig config;
    // The two lookups are independent: a refused store address keeps its default while the maker's
    // page can still come from the file.
    if (auto address = sources.FindAddress(ServicesConfig::kStorePageVariable, ServicesConfig::kStorePageKey,
                                           "store page address")) {
        config.storePageURL = *address;
    }
    if (auto address = sources.FindAddress(ServicesConfig::kMakerPageVariable, ServicesConfig::kMakerPageKey,
                                           "maker's page address")) {
        config.makerPageURL = *address;
    }
    return config;
}

}  // namespace

ServicesConfig ServicesConfig::Read(const base::Environment& environment,
                                    const std::filesystem::path& dataDir) {
    return ReadFrom(ConfigSources(environment, dataDir));
}

ServicesConfig ServicesConfig::Current() {
    return ReadFrom(ConfigSources::Current());
}
