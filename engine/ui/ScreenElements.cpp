/*
 * Lists what can be seen on screen at the moment of the call, and answers questions about single
 * objects. Collect rebuilds the list: it walks down from each outermost canvas, handing the clip
 * rectangle and the opacity to the children, then projects the 3D tap targets through a camera.
 * The static queries read the objects directly and work without a Collect. The list holds plain
 * pointers, so it must be collected again once objects may have been destroyed.
 */
#include "engine/ui/ScreenElements.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeName.h"
#include "engine/input/TapTarget.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/WorldTapTarget.h"

namespace engine {

namespace {

// Keeps what follows the last "::", so "engine::Button" becomes "Button"; a name without a
// namespace is returned whole.
std::string ShortTypeName(const Component& component) {
    std::string name = TypeName(component);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool IsLive(const Component& component) {
    return component.isActiveAndEnabled() && !component.IsDestroyRequested();
}

ScreenRect WholeScreen() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The search begins at the parent so that a canvas cannot find itself. Nested canvases are reached
// by the walk from the outer one, and starting there again would list their elements twice.
bool IsNestedCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent != nullptr && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

// The camera that shows the object: the first-drawn scene camera (not one
// drawn over the UI) whose culling takes the object's layer.
const Camera* ViewCameraFor(const GameObject& object) {
    // The lowest depth is drawn first and wins; on a tie the strict comparison keeps the camera
    // met first. The result is null when no camera shows the layer.
    const Camera* best = nullptr;
    for (const Camera* camera : ActiveList<Camera>::items()) {
        const bool shows = (camera->cullingMask & (1u << object.layer())) != 0;
        if (shows && !camera->drawsOverOverlay && (best == nullptr || camera->depth < best->depth)) {
            best = camera;
        }
    }
    return best;
}

// Starts inside out, so the first point added sets all four edges, and right < left afterwards
// means that no point was added. One point at or behind the camera clears inFront for good.
struct ScreenBox {
    float left = 1e30f;
    float bottom = 1e30f;
    float right = -1e30f;
    float top = -1e30f;
    bool inFront = true;

    void Add(const Vector3& screenPoint) {
        inFront = inFront && screenPoint.z > 0.0f;
        left = std::min(left, screenPoint.x);
        right = std::max(right, screenPoint.x);
        bottom = std::min(bottom, screenPoint.y);
        top = std::max(top, screenPoint.y);
    }
    ScreenRect rect() const { return {left, bottom, right - left, top - bottom}; }
};

// The screen box of the object's meshes, or of its position when it has none.
ScreenBox ProjectedBox(const GameObject& object, const Camera& camera) {
    ScreenBox box;
    for (const MeshFilter* filter : object.GetComponentsInChildren<MeshFilter>()) {
        if (filter->sharedMesh() == nullptr) {
            continue;
        }
        const Bounds world =
            filter->sharedMesh()->bounds().Transformed(filter->transform().localToWorldMatrix());
        // The three bits of the index choose max or min for x, y and z: corner 5 is max x, min y,
        // max z. All eight are needed because, depending on the view, any of them can be the
        // outermost on screen.
        for (int corner = 0; corner < 8; ++corner) {
            box.Add(camera.WorldToScreenPoint({corner & 1 ? world.max.x : world.min.x,
                                               corner & 2 ? world.max.y : world.min.y,
                                               corner & 4 ? world.max.z : world.min.z}));
        }
    }
    // Without a mesh, a box of 2 by 2 pixels around the position stands in. A bare point would
    // have no area and CollectWorld would drop it.
    if (box.right < box.left) {
        const Vector3 centre = camera.WorldToScreenPoint(object.transform().position());
        box.Add(centre - Vector3(1.0f, 1.0f, 0.0f));
        box.Add(centre + Vector3(1.0f, 1.0f, 0.0f));
    }
    return box;
}

}  // namespace

void ScreenElements::Collect() {
    m_elements.clear();
    if (const UIModule* ui = UIModule::Current()) {
        for (const Canvas* canvas : ui->canvases()) {
            if (!IsNestedCanvas(*canvas)) {
                CollectUi(canvas->gameObject(), WholeScreen(), 1.0f);
            }
        }
    }
    CollectWorld();
}

// An object is added before its children, which keeps the list in draw order.
void ScreenElements::CollectUi(GameObject& object, const ScreenRect& clip, float alpha) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25, and a zero hides the whole
        // branch.
        alpha *= group->alpha;
    }
    if (alpha <= 0.0f) {
        return;
    }
    ScreenRect childClip = clip;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const ScreenRect full = rect->screenRect();
        const ScreenRect shown = full.Intersect(clip);
        if (shown.width > 0.0f && shown.height > 0.0f) {
            m_elements.push_back({&object, shown, false});
        }
        // Children are visited even when this element is not shown, since they may lie outside its
        // rectangle. Just a clipping element narrows their area: in a viewport from 0 to 100, an
        // item from 80 to 140 is listed as 80 to 100.
        childClip = rect->clipsChildren ? shown : clip;
    }
    for (const Transform* child : object.transform().children()) {
        CollectUi(child->gameObject(), childClip, alpha);
    }
}

void ScreenElements::CollectWorld() {
    for (IWorldTapTarget* target : Object::FindObjectsOfType<IWorldTapTarget>()) {
        // The tap target interface is separate from Component, so a cast across is needed to reach
        // the game object.
        const auto* component = dynamic_cast<const Component*>(target);
        if (component == nullptr || !IsLive(*component)) {
            continue;
        }
        GameObject& object = component->gameObject();
        const Camera* camera = ViewCameraFor(object);
        if (camera == nullptr) {
            continue;
        }
        const ScreenBox box = ProjectedBox(object, *camera);
        const ScreenRect shown = box.rect().Intersect(WholeScreen());
        // A single corner behind the camera rules the object out, because points there do not
        // project to a usable screen position.
        if (box.inFront && shown.width > 0.0f && shown.height > 0.0f) {
            m_elements.push_back({&object, shown, true});
        }
    }
}

// A live UI text goes before a 3D text; a disabled one is passed over. A label that is present but
// empty returns an empty string, not nullopt.
std::optional<std::string> ScreenElements::OwnText(const GameObject& object) {
    if (const auto* text = object.GetComponent<Text>(); text != nullptr && IsLive(*text)) {
        return text->text();
    }
    if (const auto* text = object.GetComponent<TextMesh>(); text != nullptr && IsLive(*text)) {
        return text->text;
    }
    return std::nullopt;
}

bool ScreenElements::ShowsText(const GameObject& object, std::string_view text) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    const std::optional<std::string> own = OwnText(object);
    // Labels are compared one object at a time, so a phrase split over two labels does not match.
    if (own && TapTarget::Trim(*own) == TapTarget::Trim(text)) {
        return true;
    }
    const std::vector<Transform*>& children = object.transform().children();
    return std::any_of(children.begin(), children.end(),
                       [&](const Transform* child) { return ShowsText(child->gameObject(), text); });
}

std::vector<std::string> ScreenElements::ComponentNames(const GameObject& object) {
    std::vector<std::string> names;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        // RectTransform derives from Component, not from Transform, so it stays in the list.
        if (dynamic_cast<const Transform*>(&component) == nullptr && !component.IsDestroyRequested()) {
            names.push_back(ShortTypeName(component));
        }
    }
    return names;
}

// The match is exact, including case. The object's name is tried first, which spares building the
// list of types when it fits.
bool ScreenElements::IsCalled(const GameObject& object, std::string_view name) {
    if (object.name() == name) {
        return true;
    }
    const std::vector<std::string> types = ComponentNames(object);
    return std::find(types.begin(), types.end(), name) != types.end();
}

std::string ScreenElements::Path(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* parent = object.transform().parent(); parent != nullptr;
         parent = parent->parent()) {
        // Climbs from the object and puts each parent in front, giving for example
        // "Canvas/Popup/Close". Siblings with equal names share a path.
        path = parent->gameObject().name() + "/" + path;
    }
    return path;
}

bool ScreenElements::IsInteractable(const GameObject& object) {
    bool handles = false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!IsLive(component)) {
            continue;
        }
        // One live button that is switched off decides against the object whatever other handlers
        // it has, so the loop cannot stop at the first handler found. A disabled button component
        // was skipped above and has no say.
        if (const auto* button = dynamic_cast<const Button*>(&component);
            button != nullptr && !button->interactable()) {
            return false;
        }
        handles = handles || dynamic_cast<IPointerClickHandler*>(&component) != nullptr ||
                  dynamic_cast<IPointerDownHandler*>(&component) != nullptr;
    }
    return handles;
}

}  // namespace engine
