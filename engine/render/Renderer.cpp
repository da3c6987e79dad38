#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ActiveList.h"
#include "engine/render/BillboardPass.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/MeshPass.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/PostPass.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShadowPass.h"

namespace engine {

namespace {

Renderer* s_current = nullptr;

// GPU copies unused for a while are looked for this often (frames).
constexpr uint64_t kReleaseInterval = 120;

void SetFrameState(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Front faces wind clockwise in the left-handed view.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Clear(const Camera& camera) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(camera.clearFlags == Camera::ClearFlags::Color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                           : GL_DEPTH_BUFFER_BIT);
}

}  // namespace

struct Renderer::Gpu {
    GpuMeshCache meshes;
    GpuTextureCache textures;
    MeshPass meshPass;
    BillboardPass billboardPass;
    ShadowPass shadowPass;
    PostPass postPass;
    OverlayPass overlayPass;
    std::optional<RenderFrame> frame;
};

Renderer& Renderer::Install(Engine& engine) {
    return engine.InstallModule<Renderer>(&EngineModules::render);
}

Renderer* Renderer::Current() {
    return s_current;
}

Renderer::Renderer() {
    s_current = this;
}

Renderer::~Renderer() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

void Renderer::Render() {
    if (skipsDrawing || !GlContextExists() || !EnsureGpu()) {
        return;
    }
    ++m_frameNumber;
    m_gpu->frame.emplace(
        RenderFrame{m_gpu->meshes, m_gpu->textures, m_frameNumber, 0, Screen::width(), Screen::height()});
    SetFrameState(*m_gpu->frame);
    m_passTimes = {};
    DrawCameras(false);
    DrawOverlays();
    DrawCameras(true);
    m_drawCallsLastFrame = m_gpu->frame->drawCalls;
    if (m_frameNumber % kReleaseInterval == 0) {
        m_gpu->meshes.ReleaseUnused(m_frameNumber);
        m_gpu->textures.ReleaseUnused(m_frameNumber);
    }
}

bool Renderer::EnsureGpu() {
    if (m_gpu || m_gpuFailed) {
        return !m_gpuFailed;
    }
    try {
        m_gpu = std::make_unique<Gpu>();
    } catch (const std::exception& error) {
        m_gpuFailed = true;
        Log::Error(std::string("The renderer could not start; nothing will be drawn. ") + error.what());
    }
    return !m_gpuFailed;
}

void Renderer::DrawCameras(bool overOverlay) {
    RenderFrame& frame = *m_gpu->frame;
    const float aspect =
        frame.height > 0 ? static_cast<float>(frame.width) / static_cast<float>(frame.height) : 1.0f;
    m_cameras = ActiveList<Camera>::items();
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : m_cameras) {
        if (camera->drawsOverOverlay != overOverlay) {
            continue;
        }
        const CameraView view = CameraView::Of(*camera, aspect);
        MarkPass(nullptr);
        // Models over the interface stand in no landscape: no sun's shadows on them.
        const ShadowView& shadows =
            overOverlay ? m_gpu->shadowPass.Off() : m_gpu->shadowPass.Draw(view, camera->cullingMask, frame);
        MarkPass(&PassTimes::shadow);
        const Material* post = camera->postProcessMaterial.get();
        if (post != nullptr) {
            m_gpu->postPass.Begin(frame, camera->clearFlags == Camera::ClearFlags::DepthOnly);
        }
        Clear(*camera);
        m_gpu->meshPass.Draw(view, camera->cullingMask, shadows, frame);
        m_gpu->billboardPass.Draw(view, camera->cullingMask, frame);
        MarkPass(&PassTimes::scene);
        if (post != nullptr) {
            m_gpu->postPass.Finish(*post, frame);
            MarkPass(&PassTimes::post);
        }
    }
}

void Renderer::MarkPass(double PassTimes::*pass) {
    if (!timePasses) {
        return;
    }
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    if (pass != nullptr) {
        m_passTimes.*pass += std::chrono::duration<double, std::milli>(now - m_passMark).count();
    }
    m_passMark = now;
}

void Renderer::DrawOverlays() {
    m_overlayWalk = m_overlays;
    for (OverlaySource* source : m_overlayWalk) {
        if (std::find(m_overlays.begin(), m_overlays.end(), source) == m_overlays.end()) {
            continue;
        }
        m_overlayList.Clear();
        source->BuildOverlay(m_overlayList);
        m_gpu->overlayPass.Draw(m_overlayList, *m_gpu->frame);
    }
}

void Renderer::AddOverlay(OverlaySource& source) {
    if (std::find(m_overlays.begin(), m_overlays.end(), &source) == m_overlays.end()) {
        m_overlays.push_back(&source);
    }
}

void Renderer::RemoveOverlay(OverlaySource& source) {
    std::erase(m_overlays, &source);
}

std::vector<uint8_t> Renderer::ReadPixels(int& width, int& height) {
    width = 0;
    height = 0;
    if (!GlContextExists()) {
        return {};
    }
    width = Screen::width();
    height = Screen::height();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> pixels = ReadPixels(width, height);
    if (pixels.empty()) {
        Log::Error("No screenshot: nothing is rendered without a window");
        return false;
    }
    // PNG rows run top to bottom: start at the last row and step backwards.
    const int stride = width * 4;
    const uint8_t* topRow = pixels.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (stbi_write_png(path.string().c_str(), width, height, 4, topRow, -stride) == 0) {
        Log::Error("Could not write the screenshot " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
