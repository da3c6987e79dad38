#pragma once

#include <cstdio>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "game/map/MapManager.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/VersionCheck.h"

namespace benchsupport {

// Start-up on an installation past the tutorial, on to the map's third
// frame. False, with the reason on stderr, when start-up ends elsewhere.
inline bool OpenMap(engine::Engine& engine, const char* program) {
    engine.store().SetInt(SaveKeys::Version, VersionCheck::Version);
    engine.store().SetInt(SaveKeys::TutorialFinished, 1);
    content::RegisterAll(engine);
    engine.scenes().RequestLoad(content::kFirstScene);
    engine.scenes().LoadPending();
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame(1.0f / 60.0f);
    }
    if (engine::SceneManager::GetActiveScene().name() != "Map" || MapManager::Instance() == nullptr) {
        std::fprintf(stderr, "%s: start-up did not open the map\n", program);
        return false;
    }
    return true;
}

}  // namespace benchsupport
