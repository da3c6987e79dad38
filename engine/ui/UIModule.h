#pragma once

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class Renderer;

// The UI's part of the frame: delivers pointer events through the current
// EventSystem, and draws every enabled canvas over the scene as an overlay
// source. Installed into the running engine the first time a canvas or an
// event system asks for it; the engine owns it. Draws through the installed
// renderer, whichever of the two was installed first.
class UIModule final : public EngineModule, public OverlaySource {
public:
    UIModule();
    ~UIModule() override;

    // The running engine's UI module, installed on first use.
    static UIModule& Get();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void SortCanvases();
    // Enabled canvases, bottom first.
    const std::vector<Canvas*>& canvases() const { return m_canvases; }

    void ProcessUIEvents() override;
    // Appends the quads of every canvas, bottom canvas first.
    void BuildOverlay(DrawList2D& list) override;

private:
    void RegisterWithRenderer();

    static inline UIModule* s_installed = nullptr;

    std::vector<Canvas*> m_canvases;
    Renderer* m_renderer = nullptr;  // the renderer this draws through, if any
};

}  // namespace engine
