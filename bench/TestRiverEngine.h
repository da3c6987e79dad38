#pragma once

#include <functional>
#include <memory>

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"

namespace benchsupport {

// The game's content on a headless engine with the standard modules and a
// store of its own, the test river built in its scene; the log kept quiet.
// `beforeBuild` may store and choose what the river's scene reads as it is
// built.
class TestRiverEngine {
public:
    explicit TestRiverEngine(const std::function<void()>& beforeBuild = {}) {
        engine::Log::SetEchoToStderr(false);
        m_engine.AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        engine::InstallStandardModules(m_engine);
        content::RegisterAll(m_engine);
        content::BuildCatalogue(m_engine.prefabs());
        if (beforeBuild) {
            beforeBuild();
        }
        content::TestRiver::Build();
    }

    engine::Engine& engine() { return m_engine; }

private:
    testsupport::TempFolder m_folder;  // outlives the engine and its store
    engine::Engine m_engine;
};

}  // namespace benchsupport
