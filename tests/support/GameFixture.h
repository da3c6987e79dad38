#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// A running engine with a fresh, empty stored-settings file of its own.
class GameFixture : public EngineFixture {
protected:
    GameFixture() { engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db")); }

    engine::Store& store() { return engine.store(); }

    TempFolder folder;
};

}  // namespace testsupport
