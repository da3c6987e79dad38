#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace testsupport {

struct ScreenSize {
    int width;
    int height;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A real window of the size the test is given, with the engine and its
// graphics, stepped frame by frame; each frame is read back, so pixels of
// what a person would see can be checked. Skipped without a display.
class UiWindow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize size = GetParam();
        try {
            m_platform = std::make_unique<engine::SdlPlatform>(size.width, size.height, "Kayak UI");
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no display: " << error.what();
        }
        engine::RenderSettings::Reset();
        m_engine = std::make_unique<engine::Engine>();
        engine::InstallStandardModules(*m_engine, {.graphics = true});
    }

    void TearDown() override {
        m_engine.reset();
        m_platform.reset();
        engine::RenderSettings::Reset();
    }

    void RenderFrames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(seconds);
            m_pixels = engine::Renderer::Current()->ReadPixels(m_width, m_height);
            m_platform->Present();
        }
    }

    // Top-left origin, as a person looks at the picture.
    Rgb At(float x, float y) const {
        const int column = static_cast<int>(x);
        const int row = m_height - 1 - static_cast<int>(y);
        const uint8_t* p = &m_pixels[(static_cast<size_t>(row) * static_cast<size_t>(m_width) + column) * 4];
        return {p[0], p[1], p[2]};
    }

    // Writes the frame where a person can look at it, when asked to.
    void KeepScreenshot(const std::string& name) const {
        if (const char* folder = std::getenv("KAYAK_UI_SHOTS")) {
            engine::Renderer::Current()->SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    engine::Engine& engine() { return *m_engine; }

    int m_width = 0;
    int m_height = 0;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<uint8_t> m_pixels;
};

}  // namespace testsupport
