#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Graphic;

// One element to draw, with the scissor its scroll viewports give it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    ScreenRect clip;
};

// The root of a UI hierarchy drawn over the scene. Its elements are laid out
// in canvas units on a reference resolution and scaled to the screen; canvases
// are drawn by sort order (then in the order they were enabled), and within a
// canvas in hierarchy order, so later siblings are on top.
class Canvas final : public Behaviour {
public:
    // How the reference resolution is fitted to the screen.
    enum class ScreenMatch {
        // Scaled by matchWidthOrHeight.
        WidthOrHeight,
        // The whole reference area fits on every screen: a screen wider
        // than the reference gives room left and right, a taller one (a 4:3
        // tablet) room above and below.
        Expand,
    };

    Vector2 referenceResolution{1280.0f, 720.0f};
    ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;
    // 0 scales with the screen's width, 1 with its height, in between a
    // logarithmic blend of the two.
    float matchWidthOrHeight = 0.5f;

    int sortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order);

    // Screen pixels per canvas unit.
    float scaleFactor() const;

    // The active, enabled graphics below this canvas in draw order (nested
    // canvases draw their own), each given the alpha of the CanvasGroups
    // above it. Refilled on each call into a reused list.
    const std::vector<CanvasItem>& CollectGraphics();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CollectFrom(const GameObject& object, const ScreenRect& clip, float alpha, bool isRoot);

    int m_sortOrder = 0;
    std::vector<CanvasItem> m_items;
};

}  // namespace engine
