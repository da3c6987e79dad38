#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A real window of a given size with an engine drawing into it, frames
// stepped by hand at 60 a second and the last one read back. Skips the
// test when no display can be opened.
class WindowFixture {
protected:
    // Opens the window; false (the test skipped) without a display.
    bool OpenWindow(int width, int height, const std::string& title) {
        try {
            m_platform = std::make_unique<engine::SdlPlatform>(width, height, title);
        } catch (const std::runtime_error& error) {
            m_skipReason = error.what();
            return false;
        }
        engine::RenderSettings::Reset();
        m_engine = std::make_unique<engine::Engine>();
        engine::InstallStandardModules(*m_engine, {.graphics = true});
        return true;
    }

    void CloseWindow() {
        m_engine.reset();
        m_platform.reset();
        engine::RenderSettings::Reset();
    }

    void RenderFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(1.0f / 60.0f);
            m_pixels = engine::Renderer::Current()->ReadPixels(m_width, m_height);
            m_platform->Present();
        }
    }

    // Top-left origin, as a person looks at the picture; clamped to the screen.
    Rgb At(float x, float y) const {
        const int column = std::clamp(static_cast<int>(x), 0, m_width - 1);
        const int row = m_height - 1 - std::clamp(static_cast<int>(y), 0, m_height - 1);
        const uint8_t* p = &m_pixels[(static_cast<size_t>(row) * static_cast<size_t>(m_width) + column) * 4];
        return {p[0], p[1], p[2]};
    }

    // Writes the frame where a person can look at it, when asked to
    // ($KAYAK_UI_SHOTS names the folder).
    static void KeepScreenshot(const std::string& name) {
        if (const char* folder = std::getenv("KAYAK_UI_SHOTS")) {
            engine::Renderer::Current()->SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    engine::Engine& engine() { return *m_engine; }
    const std::string& skipReason() const { return m_skipReason; }

    int m_width = 0;
    int m_height = 0;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<uint8_t> m_pixels;
    std::string m_skipReason;
};

}  // namespace testsupport
