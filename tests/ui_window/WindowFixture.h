#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace testsupport {

struct ScreenSize {
    int width;
    int height;
};

// "1280x720", for the names of parameterised tests and screenshots.
inline std::string SizeName(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline bool Near(const Rgb& c, const engine::Color& expected, int tolerance) {
    const auto channel = [](float v) {
        return static_cast<int>(v * 255.0f + 0.5f);
    };
    return std::abs(c.r - channel(expected.r)) <= tolerance &&
           std::abs(c.g - channel(expected.g)) <= tolerance &&
           std::abs(c.b - channel(expected.b)) <= tolerance;
}

// The real engine in a real window of each size, its frames read back as a
// person sees them. Skips without a display.
class WindowFixture : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize size = GetParam();
        try {
            m_platform = std::make_unique<engine::SdlPlatform>(size.width, size.height, "Kayak screens");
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

    engine::Engine& engine() { return *m_engine; }

    void RenderFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(1.0f / 60.0f);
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

    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        int matches = 0;
        for (float y = y0; y < y1; y += 1.0f) {
            for (float x = x0; x < x1; x += 1.0f) {
                matches += test(At(x, y)) ? 1 : 0;
            }
        }
        return matches;
    }

    // Screen pixels of a point given in canvas units from the screen's centre
    // (y down), as the kit's canvas scales them: by the screen's height.
    engine::Vector2 FromCentre(float x, float y) const {
        const float scale = static_cast<float>(m_height) / 720.0f;
        return {static_cast<float>(m_width) * 0.5f + x * scale,
                static_cast<float>(m_height) * 0.5f + y * scale};
    }
    Rgb AtFromCentre(float x, float y) const {
        const engine::Vector2 point = FromCentre(x, y);
        return At(point.x, point.y);
    }

    // Writes the frame where a person can look at it, when asked to
    // ($KAYAK_UI_SHOTS), named after the screen and the window's size.
    void KeepScreenshot(const std::string& screen) const {
        if (const char* folder = std::getenv("KAYAK_UI_SHOTS")) {
            engine::Renderer::Current()->SaveScreenshot(std::filesystem::path(folder) /
                                                        (screen + "-" + SizeName(GetParam()) + ".png"));
        }
    }

    int m_width = 0;
    int m_height = 0;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<uint8_t> m_pixels;
};

}  // namespace testsupport
