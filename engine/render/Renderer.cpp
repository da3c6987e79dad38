/*
 * Draws a frame in three layers: cameras under the interface, the overlays, then cameras over it.
 * Render creates the GL objects on first use, sets a known GL state and fills a RenderFrame that
 * the passes share and count their draws in. Each camera runs shadows, meshes, billboards and an
 * optional full-screen pass, in that order. MarkPass splits the frame's time among these steps,
 * and ReadPixels fetches the finished picture for screenshots.
 */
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

// The renderer constructed last, or null. A renderer being destroyed clears it only if it still
// points there, so an older one cannot unset a newer one.
Renderer* s_current = nullptr;

// GPU copies unused for a while are looked for this often (frames).
constexpr uint64_t kReleaseInterval = 120;

void SetFrameState(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask and the scissor test, so a leftover of either from earlier
    // drawing would leave parts of the old frame standing.
    glDepthMask(GL_TRUE);
    // Front faces wind clockwise in the left-handed view.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Fragments that pass the depth test between Begin and End, added up over a
// frame's passes; waits for the GPU at each End.
class FragmentQuery {
public:
    FragmentQuery() { glGenQueries(1, &m_query); }
    FragmentQuery(const FragmentQuery&) = delete;
    FragmentQuery& operator=(const FragmentQuery&) = delete;
    ~FragmentQuery() {
        if (GlContextExists()) {
            glDeleteQueries(1, &m_query);
        }
    }
    // Remembers the choice so that End closes a query just when Begin opened one. Pairs must not
    // nest: GL allows one active GL_SAMPLES_PASSED query at a time.
    void Begin(bool counting) {
        m_counting = counting;
        if (m_counting) {
            glBeginQuery(GL_SAMPLES_PASSED, m_query);
        }
    }
    void End(long long& total) {
        if (!m_counting) {
            return;
        }
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 fragments = 0;
        glGetQueryObjectui64v(m_query, GL_QUERY_RESULT, &fragments);
        total += static_cast<long long>(fragments);
    }

private:
    GLuint m_query = 0;
    bool m_counting = false;
};

// Clears whichever framebuffer is bound, the screen or the post pass's image. Depth goes in both
// cases, so earlier cameras never hide this one; colour stays unless the flags ask for it.
void Clear(const Camera& camera) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(camera.clearFlags == Camera::ClearFlags::Color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                           : GL_DEPTH_BUFFER_BIT);
}

}  // namespace

// Everything that needs a live GL context to be constructed, kept together so that EnsureGpu can
// build it in one step. The frame refers to the two caches beside it.
struct Renderer::Gpu {
    GpuMeshCache meshes;
    GpuTextureCache textures;
    MeshPass meshPass;
    BillboardPass billboardPass;
    ShadowPass shadowPass;
    PostPass postPass;
    OverlayPass overlayPass;
    FragmentQuery fragmentQuery;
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
    // The context is checked before EnsureGpu, which makes GL calls. On an early return the frame
    // number, counts and times keep the values of the last drawn frame.
    if (skipsDrawing || !GlContextExists() || !EnsureGpu()) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    ++m_frameNumber;
    // RenderFrame holds references and cannot be assigned, so each frame is constructed anew in
    // place, with its counts at zero.
    m_gpu->frame.emplace(
        RenderFrame{m_gpu->meshes, m_gpu->textures, m_frameNumber, 0, 0, Screen::width(), Screen::height()});
    SetFrameState(*m_gpu->frame);
    m_passTimes = {};
    m_fragments = {};
    m_passMark = start;
    DrawCameras(false);
    DrawOverlays();
    MarkPass(&PassTimes::ui);
    DrawCameras(true);
    m_drawCallsLastFrame = m_gpu->frame->drawCalls;
    m_trianglesLastFrame = m_gpu->frame->triangles;
    if (m_frameNumber % kReleaseInterval == 0) {
        m_gpu->meshes.ReleaseUnused(m_frameNumber);
        m_gpu->textures.ReleaseUnused(m_frameNumber);
    }
    m_passTimes.total =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::SetRenderScale(float scale) {
    m_renderScale = std::clamp(scale, kMinRenderScale, 1.0f);
}

// Tries once: a failure is remembered, so the error is logged a single time and later frames
// return at once.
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
    const RenderFrame& frame = *m_gpu->frame;
    const float aspect =
        frame.height > 0 ? static_cast<float>(frame.width) / static_cast<float>(frame.height) : 1.0f;
    // Sorts a copy, leaving the active list in its own order. Lower depths draw first and equal
    // ones keep their list order: depths 0, 1, 0 draw as first, third, second.
    m_cameras = ActiveList<Camera>::items();
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : m_cameras) {
        if (camera->drawsOverOverlay == overOverlay) {
            DrawCamera(*camera, aspect, overOverlay);
        }
    }
}

// A camera with a full-screen pass draws into the pass's image, under the
// overlay at the render scale, and the pass grades it and scales it up to
// the window in one draw. A camera without one draws straight onto the
// screen at full size: a pass of its own only to scale up would cost the
// software rasteriser about what the smaller image saves.
void Renderer::DrawCamera(const Camera& camera, float aspect, bool overOverlay) {
    RenderFrame& frame = *m_gpu->frame;
    const CameraView view = CameraView::Of(camera, aspect);
    // Moves the mark without charging anyone, so the time since the last step does not count as
    // shadow time.
    MarkPass(nullptr);
    // Models over the interface stand in no landscape: no sun's shadows on them.
    m_gpu->fragmentQuery.Begin(countFragments && !overOverlay);
    const ShadowView& shadows =
        overOverlay ? m_gpu->shadowPass.Off() : m_gpu->shadowPass.Draw(view, camera.cullingMask, frame);
    m_gpu->fragmentQuery.End(m_fragments.shadow);
    MarkPass(&PassTimes::shadow);
    const Material* post = camera.postProcessMaterial.get();
    if (post != nullptr) {
        // Has to precede Clear, which must hit the pass's image and not the screen. A depth-only
        // camera keeps the colour copied here.
        m_gpu->postPass.Begin(frame, camera.clearFlags == Camera::ClearFlags::DepthOnly,
                              overOverlay ? 1.0f : m_renderScale);
    }
    m_gpu->fragmentQuery.Begin(countFragments && !overOverlay);
    Clear(camera);
    m_gpu->meshPass.Draw(view, camera.cullingMask, shadows, frame);
    MarkPass(&PassTimes::scene);
    m_gpu->billboardPass.Draw(view, camera.cullingMask, frame);
    m_gpu->fragmentQuery.End(m_fragments.scene);
    MarkPass(&PassTimes::effects);
    if (post != nullptr) {
        m_gpu->postPass.Finish(*post, frame);
        MarkPass(&PassTimes::post);
    }
}

// Adds the milliseconds since the last mark to the given field; adding lets several cameras share
// one. Without timePasses there is no glFinish, so the figure covers issuing the GL calls and not
// the GPU's work on them.
void Renderer::MarkPass(double PassTimes::*pass) {
    if (timePasses) {
        glFinish();
    }
    const auto now = std::chrono::steady_clock::now();
    if (pass != nullptr) {
        m_passTimes.*pass += std::chrono::duration<double, std::milli>(now - m_passMark).count();
    }
    m_passMark = now;
}

void Renderer::DrawOverlays() {
    // Walks a copy because BuildOverlay may add or remove sources. One removed meanwhile is
    // skipped by address without being touched, and one added waits for the next frame.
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

// Keeps a plain pointer without owning it, so a source must be removed before it is destroyed.
// Adding it twice has no effect; later sources draw over earlier ones.
void Renderer::AddOverlay(OverlaySource& source) {
    if (std::find(m_overlays.begin(), m_overlays.end(), &source) == m_overlays.end()) {
        m_overlays.push_back(&source);
    }
}

void Renderer::RemoveOverlay(OverlaySource& source) {
    std::erase(m_overlays, &source);
}

// Returns four bytes per pixel, bottom row first, or nothing and a size of 0 by 0 without a
// context. It reads the back buffer, so call it after Render and before the buffers are swapped,
// which leaves that buffer undefined.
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
    // Rows are packed without padding, whatever alignment was set before, to match the buffer's
    // size.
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
    // For a 4 by 3 image the stride is 16: writing starts at byte 32, then steps to 16 and 0. The
    // empty check above also keeps a height of 0 from reaching this sum.
    const uint8_t* topRow = pixels.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (stbi_write_png(path.string().c_str(), width, height, 4, topRow, -stride) == 0) {
        Log::Error("Could not write the screenshot " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
