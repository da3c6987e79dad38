/*
 * Wipes the store when the saved data version is 1 or absent, then stamps the current one.
 */
#include "game/scenes/VersionCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

void VersionCheck::Awake() {
    const int stored = Quill::Save::GetInt(SaveKeys::Version, 0);
    if (stored <= 1) {
        if (stored == 1) {
            engine::Log::Info("Stored settings are from data version 1; starting afresh");
        }
        engine::Engine::Get().store().DeleteAll();
    }
    // Written after the wipe, which would otherwise erase it and make the next start wipe again.
    Quill::Save::SetInt(SaveKeys::Version, Version);
}
