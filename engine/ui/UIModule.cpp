/*
 * Keeps the enabled canvases in sort order and connects them to the frame: the event step forwards
 * to the current EventSystem, and the overlay step lets each canvas's graphics append their quads.
 * The canvases are held as bare pointers, so one must be removed before it is destroyed.
 */
#include "engine/ui/UIModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ModuleSlot.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

UIModule::UIModule() {
    s_installed = this;
    RegisterWithRenderer();
}

UIModule::~UIModule() {
    // The stored pointer is compared before it is used, since that renderer may have been replaced
    // or destroyed in the meantime.
    if (m_renderer != nullptr && Renderer::Current() == m_renderer) {
        m_renderer->RemoveOverlay(*this);
    }
    // A module constructed later has taken over the pointer, and destroying this one must not
    // clear it.
    if (s_installed == this) {
        s_installed = nullptr;
    }
}

UIModule& UIModule::Install(Engine& engine) {
    return engine.InstallModule<UIModule>(&EngineModules::ui);
}

UIModule* UIModule::For(const Component& component) {
    if (s_installed == nullptr) {
        ModuleSlot::ReportMissing("UI", component, "is neither drawn nor given events");
    }
    return s_installed;
}

void UIModule::AddCanvas(Canvas& canvas) {
    // A canvas added twice would be drawn twice.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) {
        m_canvases.push_back(&canvas);
        SortCanvases();
    }
}

void UIModule::RemoveCanvas(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
}

// Nothing here watches sortOrder(), so this has to be called after a canvas already in the list
// changes it.
void UIModule::SortCanvases() {
    // Stable, so canvases of equal sort order stay in the order they were enabled.
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

void UIModule::ProcessUIEvents() {
    RegisterWithRenderer();
    EventSystem* events = EventSystem::current();
    if (events != nullptr && events->isActiveAndEnabled()) {
        events->Process();
    }
}

// Asked before every frame's drawing, so a renderer installed after the UI
// still shows it from its first frame.
void UIModule::RegisterWithRenderer() {
    Renderer* current = Renderer::Current();
    // Remembering the renderer keeps the per-frame call from adding the overlay twice.
    if (current != nullptr && current != m_renderer) {
        current->AddOverlay(*this);
        m_renderer = current;
    }
}

void UIModule::BuildOverlay(DrawList2D& list) {
    for (Canvas* canvas : m_canvases) {
        for (const CanvasItem& item : canvas->CollectGraphics()) {
            item.graphic->Draw(list, item.clip);
        }
    }
}

}  // namespace engine
