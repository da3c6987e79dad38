#pragma once

#include <chrono>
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
    long long trianglesLastFrame() const { return m_trianglesLastFrame; }

    // Milliseconds the last frame spent in the sun's shadow map, in the
    // cameras' scenes, their effects (particles, text meshes) and their
    // full-screen passes, in the 2D overlays, and in the whole render phase.
    // What the CPU spent submitting them; while `timePasses` is set, until
    // the GPU had finished each pass: that costs the overlap of the CPU and
    // the GPU, so it is for benchmarks.
    struct PassTimes {
        double shadow = 0.0;
        double scene = 0.0;
        double effects = 0.0;
        double post = 0.0;
        double ui = 0.0;
        double total = 0.0;
    };
    const PassTimes& passTimesLastFrame() const { return m_passTimes; }
    bool timePasses = false;
    // While set, Render draws nothing: for a test run's frames that nobody
    // sees, so a long scripted run costs what its simulation costs.
    bool skipsDrawing = false;

    // Fragments that passed the depth test in the last frame: the cameras'
    // scenes with their effects (not their full-screen passes), and the
    // shadow map. Counted only while `countFragments` is set, by GL queries
    // waited for at the end of the frame, so it is for benchmarks.
    struct FragmentCounts {
        long long scene = 0;
        long long shadow = 0;
    };
    const FragmentCounts& fragmentsLastFrame() const { return m_fragments; }
    bool countFragments = false;

    // The share of the window's width and height at which the cameras under
    // the 2D overlay that have a full-screen pass (the graded level view)
    // draw the 3D scene; the pass scales their image up to the window as it
    // grades it. The overlay and the other cameras stay at full size. Kept
    // within kMinRenderScale..1.
    static constexpr float kMinRenderScale = 0.5f;
    void SetRenderScale(float scale);
    float renderScale() const { return m_renderScale; }

private:
    struct Gpu;

    bool EnsureGpu();
    // The scene's cameras, or those that draw over the 2D overlay.
    void DrawCameras(bool overOverlay);
    void DrawOverlays();
    void DrawCamera(const Camera& camera, float aspect, bool overOverlay);
    // Adds the time since the last mark to `pass` (with `timePasses`, once
    // the GPU has finished).
    void MarkPass(double PassTimes::*pass);

    std::unique_ptr<Gpu> m_gpu;
    bool m_gpuFailed = false;
    uint64_t m_frameNumber = 0;
    int m_drawCallsLastFrame = 0;
    long long m_trianglesLastFrame = 0;
    float m_renderScale = 1.0f;
    PassTimes m_passTimes;
    FragmentCounts m_fragments;
    std::chrono::steady_clock::time_point m_passMark;
    std::vector<Camera*> m_cameras;
    std::vector<OverlaySource*> m_overlays;
    std::vector<OverlaySource*> m_overlayWalk;  // a copy, so sources may be removed while drawing
    DrawList2D m_overlayList;
};

}  // namespace engine
