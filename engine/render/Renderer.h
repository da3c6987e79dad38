#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Camera;
class Engine;

// Draws the frame when the platform has a GL context (without one it draws
// nothing): every enabled Camera in increasing depth with the meshes in its
// view, text meshes, particles and optional full-screen pass, then the 2D
// overlay of every OverlaySource, in the order they were added. It only
// draws; ParticleSimulation steps the particles.
class Renderer final : public EngineModule {
public:
    static Renderer& Install(Engine& engine);
    // The installed renderer, or nullptr.
    static Renderer* Current();

    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    void Render() override;

    // The source must stay alive until it is removed.
    void AddOverlay(OverlaySource& source);
    void RemoveOverlay(OverlaySource& source);

    // The frame just rendered, read back from the screen: call it after the
    // engine's frame and before the platform's Present. Rows bottom to top,
    // RGBA8; empty (0 × 0) without graphics.
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    // Writes the frame just rendered as a PNG; false (logged) without
    // graphics or when the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

    int drawCallsLastFrame() const { return m_drawCallsLastFrame; }

private:
    struct Gpu;

    bool EnsureGpu();
    // The scene's cameras, or those that draw over the 2D overlay.
    void DrawCameras(bool overOverlay);
    void DrawOverlays();

    std::unique_ptr<Gpu> m_gpu;
    bool m_gpuFailed = false;
    uint64_t m_frameNumber = 0;
    int m_drawCallsLastFrame = 0;
    std::vector<Camera*> m_cameras;
    std::vector<OverlaySource*> m_overlays;
    std::vector<OverlaySource*> m_overlayWalk;  // a copy, so sources may be removed while drawing
    DrawList2D m_overlayList;
};

}  // namespace engine
