/*
 * Scales a canvas to the screen, keeps it registered with the UIModule while enabled, and gathers
 * the graphics to draw. CollectGraphics walks the object tree from the canvas down, passing clip
 * and alpha from parent to child, and rebuilds one shared list, so its result holds until the next
 * call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {

namespace {

// The scissor of an element no viewport clips.
constexpr ScreenRect kNoClip{-1e9f, -1e9f, 2e9f, 2e9f};

}  // namespace

void Canvas::SetSortOrder(int order) {
    m_sortOrder = order;
    UIModule* ui = UIModule::Current();
    // A disabled canvas just stores the order.
    if (ui != nullptr && isActiveAndEnabled()) {
        ui->SortCanvases();
    }
}

float Canvas::scaleFactor() const {
    // Also keeps zero out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || Screen::width() <= 0 ||
        Screen::height() <= 0) {
        return 1.0f;
    }
    const float widthScale = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float heightScale = static_cast<float>(Screen::height()) / referenceResolution.y;
    if (screenMatch == ScreenMatch::Expand) {
        return std::min(widthScale, heightScale);
    }
    // Blending logarithms makes doubling and halving cancel out: scales 2 and 0.5 at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25.
    const float widthLog = std::log2(widthScale);
    const float heightLog = std::log2(heightScale);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

const std::vector<CanvasItem>& Canvas::CollectGraphics() {
    m_items.clear();
    CollectFrom(gameObject(), kNoClip, 1.0f, true);
    return m_items;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject()).m_canvas = this;
}

void Canvas::OnEnable() {
    if (UIModule* ui = UIModule::For(*this)) {
        ui->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (UIModule* ui = UIModule::Current()) {
        ui->RemoveCanvas(*this);
    }
}

void Canvas::OnDestroy() {
    // Clears the link only if it still points here, so another canvas's claim survives.
    if (auto* rect = GetComponent<RectTransform>(); rect != nullptr && rect->m_canvas == this) {
        rect->m_canvas = nullptr;
    }
}

// Nested canvases are skipped here; they draw in their own turn.
void Canvas::CollectFrom(const GameObject& object, const ScreenRect& clip, float alpha, bool isRoot) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!object.activeInHierarchy() || (!isRoot && rect != nullptr && rect->canvas() != nullptr)) {
        return;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        // Applies to this object's own graphics as well as its children, and nested groups
        // multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= group->alpha;
    }
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
        if (graphic != nullptr && graphic->isActiveAndEnabled() && !graphic->IsDestroyRequested()) {
            graphic->m_groupAlpha = alpha;
            m_items.push_back({graphic, clip});
        }
    }
    // The object's own graphics above keep the incoming clip; its rectangle narrows only what lies
    // below it.
    const ScreenRect childClip =
        rect != nullptr && rect->clipsChildren ? clip.Intersect(rect->screenRect()) : clip;
    for (const Transform* child : object.transform().children()) {
        CollectFrom(child->gameObject(), childClip, alpha, false);
    }
}

}  // namespace engine
