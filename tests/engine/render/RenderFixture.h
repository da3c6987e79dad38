/*
 * Gives render tests a window, helpers that build a small scene, and helpers that read back what
 * was drawn. SetUp opens the window and picks up the current renderer; a test then makes cameras
 * and boxes, runs frames and compares pixels. The scene helpers return references, so a test can
 * keep changing an object between frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/WindowFixture.h"

namespace testsupport {

// A small window with the renderer, and the pixels of the last rendered frame
// from the bottom left, as GL counts them. Skips the test when no display can
// be opened. Cameras look along +z from the origin unless placed elsewhere.
class RenderFixture : public ::testing::Test, protected WindowFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        if (!OpenWindow(kWidth, kHeight, "Kayak render test")) {
            // The skip leaves SetUp at once and the test body does not run, so no test sees the
            // null renderer.
            GTEST_SKIP() << "no display: " << skipReason();
        }
        renderer = engine::Renderer::Current();
    }

    // Runs after a skipped SetUp too, so it must cope with a window that failed to open.
    void TearDown() override { CloseWindow(); }

    // Screen pixels: origin bottom left.
    Rgb PixelAt(int x, int y) const {
        // At counts rows from the top, so the row is flipped: in a window 180 high, y = 0 becomes
        // row 179.
        return At(static_cast<float>(x), static_cast<float>(m_height - 1 - y));
    }
    Rgb Centre() const { return PixelAt(m_width / 2, m_height / 2); }

    int CountPixelsNot(const Rgb& background, int tolerance = 8) const {
        return Count(0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height),
                     [&](const Rgb& c) { return !Near(c, background, tolerance); });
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
        // Lighting is left out, so a colour component of 1.0 can be expected back as 255.
        material->EnableKeyword("UNLIT");
        return material;
    }

    static engine::GameObject& MakeBox(const engine::Vector3& position,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& size = engine::Vector3::one) {
        engine::GameObject& object = engine::GameObject::Create("Box");
        object.transform().SetPosition(position);
        // The size is built into the mesh, centred on the position: a box 2 deep at z = 5 has its
        // near face at z = 4.
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(size)));
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
        return object;
    }

    // Not owned, and null until SetUp has opened the window.
    engine::Renderer* renderer = nullptr;
};

}  // namespace testsupport
