#pragma once

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class Renderer;

// The UI's part of the frame (the ui slot): delivers pointer events through
// the current EventSystem, and draws every enabled canvas over the scene as
// an overlay source. One per engine; the engine owns it. Draws through the
// installed renderer, whichever of the two was installed first.
class UIModule final : public EngineModule, public OverlaySource {
public:
    static UIModule& Install(Engine& engine);
    // The installed module, or nullptr.
    static UIModule* Current() { return s_installed; }
    // The installed module, or nullptr after logging that the UI component
    // `component` is neither drawn nor given events.
    static UIModule* For(const Component& component);

    UIModule();
    ~UIModule() override;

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
