#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testsupport {

// A running engine for one test, stepped by hand with a fixed frame time.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Frames(int count, float frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(frameSeconds);
        }
    }

    engine::Engine engine;
};

}  // namespace testsupport
