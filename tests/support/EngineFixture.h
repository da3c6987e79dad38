#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/StandardModules.h"

namespace testsupport {

// A running engine for one test, stepped by hand with a fixed frame time.
// It has the standard headless modules, as the headless game does, unless
// the test asks for others or for none (std::nullopt: a bare engine whose
// slots the test fills itself).
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineFixture(std::optional<engine::StandardModules> modules = engine::StandardModules{}) {
        if (modules) {
            engine::InstallStandardModules(engine, *modules);
        }
    }

    void Frames(int count, float frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(frameSeconds);
        }
    }

    engine::Engine engine;
};

}  // namespace testsupport
