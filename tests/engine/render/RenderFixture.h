#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace testsupport {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 4) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel " << actual << ", expected " << expected << " ± " << tolerance;
}

// A real window with a GL context, an engine with the standard modules and
// the renderer, and the
// pixels of the last rendered frame. Skips the test when no display can be
// opened. Cameras look along +z from the origin unless placed elsewhere.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        try {
            m_platform = std::make_unique<engine::SdlPlatform>(kWidth, kHeight, "Kayak render test");
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no display: " << error.what();
        }
        engine::RenderSettings::Reset();
        m_engine = std::make_unique<engine::Engine>();
        engine::InstallStandardModules(*m_engine, {.graphics = true});
        renderer = engine::Renderer::Current();
    }

    // The engine goes first: the renderer frees its GPU objects while the context lives.
    void TearDown() override {
        m_engine.reset();
        m_platform.reset();
        engine::RenderSettings::Reset();
    }

    // Runs frames and keeps the last one's pixels.
    void RenderFrames(int count = 1, float frameSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(frameSeconds);
            m_pixels = renderer->ReadPixels(m_width, m_height);
            m_platform->Present();
        }
    }

    // Screen pixels: origin bottom left.
    Rgb PixelAt(int x, int y) const {
        const uint8_t* p =
            &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb Centre() const { return PixelAt(m_width / 2, m_height / 2); }

    int CountPixelsNot(const Rgb& background, int tolerance = 8) const {
        int count = 0;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                count += Near(PixelAt(x, y), background, tolerance) ? 0 : 1;
            }
        }
        return count;
    }

    static engine::Camera& MakeCamera(const engine::Vector3& position = engine::Vector3::zero,
                                      const engine::Color& background = {0.0f, 0.0f, 0.0f, 1.0f}) {
        engine::GameObject& object = engine::GameObject::Create("Camera");
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    static std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
        auto material = std::make_shared<engine::Material>("Unlit", color);
        material->EnableKeyword("UNLIT");
        return material;
    }

    static engine::GameObject& MakeBox(const engine::Vector3& position,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& size = engine::Vector3::one) {
        engine::GameObject& object = engine::GameObject::Create("Box");
        object.transform().SetPosition(position);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(size)));
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
        return object;
    }

    engine::Renderer* renderer = nullptr;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace testsupport
