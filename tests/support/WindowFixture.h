#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/Picture.h"

namespace testsupport {

// Within `tolerance` of a colour of the look, each channel counted 0..255.
inline ::testing::AssertionResult Near(const Rgb& actual, const engine::Color& expected, int tolerance) {
    const auto channel = [](float v) {
        return static_cast<int>(v * 255.0f + 0.5f);
    };
    return Near(actual, Rgb{channel(expected.r), channel(expected.g), channel(expected.b)}, tolerance);
}

// The white of titles and labels, blended at its edges.
inline bool White(const Rgb& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

// The real engine with its graphics in a real window, frames stepped by hand
// and the last one read back as a person sees it.
class WindowFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Opens the window; false, with the reason in skipReason(), without a display.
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

    // The engine goes first: the renderer frees its GPU objects while the context lives.
    void CloseWindow() {
        m_engine.reset();
        m_platform.reset();
        engine::RenderSettings::Reset();
    }

    // Frames of `seconds` each, not read back.
    void StepFrames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(seconds);
            m_platform->Present();
        }
    }

    // The same, the last frame read back for At and Count.
    void RenderFrames(int count = 1, float seconds = kFrame) {
        StepFrames(count - 1, seconds);
        m_platform->PumpEvents();
        m_engine->RunFrame(seconds);
        std::vector<uint8_t> pixels = engine::Renderer::Current()->ReadPixels(m_width, m_height);
        m_frame = Picture(std::move(pixels), m_width, m_height, 4, Picture::Rows::BottomFirst);
        m_platform->Present();
    }

    // The last frame read, from the top left, clamped to the screen.
    const Picture& frame() const { return m_frame; }
    Rgb At(float x, float y) const { return m_frame.At(x, y); }
    Rgb At(const engine::Vector2& point) const { return m_frame.At(point.x, point.y); }
    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        return m_frame.Count(x0, y0, x1, y1, test);
    }
    template <class Test>
    int Count(const engine::Vector2& from, const engine::Vector2& to, Test test) const {
        return m_frame.Count(from.x, from.y, to.x, to.y, test);
    }

    // Screen pixels per canvas unit, as the kit's canvas scales them: the
    // whole 1280x720 reference fits on the screen.
    float UnitScale() const {
        return std::min(static_cast<float>(m_width) / 1280.0f, static_cast<float>(m_height) / 720.0f);
    }
    // Screen pixels of a point given in canvas units (y down) from an anchor
    // of the screen (0..1 each way from the top left).
    engine::Vector2 Canvas(const engine::Vector2& anchor, const engine::Vector2& units) const {
        const float scale = UnitScale();
        return {static_cast<float>(m_width) * anchor.x + units.x * scale,
                static_cast<float>(m_height) * anchor.y + units.y * scale};
    }
    engine::Vector2 FromCentre(float x, float y) const { return Canvas({0.5f, 0.5f}, {x, y}); }
    Rgb AtFromCentre(float x, float y) const { return At(FromCentre(x, y)); }

    // Writes the frame where a person can look at it, when asked to
    // ($KAYAK_UI_SHOTS names the folder).
    static void KeepScreenshotAs(const std::string& file) {
        if (const char* folder = std::getenv("KAYAK_UI_SHOTS")) {
            engine::Renderer::Current()->SaveScreenshot(std::filesystem::path(folder) / file);
        }
    }

    engine::Engine& engine() { return *m_engine; }
    engine::SdlPlatform& platform() { return *m_platform; }
    const std::string& skipReason() const { return m_skipReason; }

    int m_width = 0;  // of the last frame read
    int m_height = 0;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    Picture m_frame;
    std::string m_skipReason;
};

struct ScreenSize {
    int width;
    int height;
};

// "1280x720", for the names of parameterised tests and screenshots.
inline std::string SizeName(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

inline void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << SizeName(size);
}

// The window sizes the screens are checked at: 16:9 and a 20:9 phone's.
inline auto ScreenSizes() {
    return ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080});
}
// The same, and a 4:3 tablet's, for screens whose layout must hold there too.
inline auto ScreenSizesAndTablet() {
    return ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}, ScreenSize{2048, 1536});
}
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return SizeName(info.param);
}

// A window of each size the test is instantiated with; skips without a display.
class ScreenWindowTest : public ::testing::TestWithParam<ScreenSize>, protected WindowFixture {
protected:
    void SetUp() override {
        if (!OpenWindow(GetParam().width, GetParam().height, "Kayak screens")) {
            GTEST_SKIP() << "no display: " << skipReason();
        }
    }
    void TearDown() override { CloseWindow(); }

    // The screenshot named after the screen and the window's size.
    void KeepScreenshot(const std::string& screen) const {
        KeepScreenshotAs(screen + "-" + SizeName(GetParam()) + ".png");
    }
};

}  // namespace testsupport
