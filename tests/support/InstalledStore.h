#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/VersionCheck.h"

namespace testsupport {

// Stored settings in `folder` of an installation that has finished the
// tutorial, so start-up opens the map.
inline engine::Store& AttachInstalledStore(engine::Engine& engine, const std::filesystem::path& folder) {
    engine.AttachStore(std::make_unique<engine::Store>(folder / "settings.db"));
    engine::Store& store = engine.store();
    store.SetInt(SaveKeys::Version, VersionCheck::Version);
    store.SetInt(SaveKeys::TutorialFinished, 1);
    return store;
}

}  // namespace testsupport
