#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {

class GameObject;

// What is shown on the screen now, as a script sees it: every UI element
// that is active, not faded out and at least partly on screen (inside its
// scroll viewport), in draw order, then every 3D object marked as a tap
// target in front of its camera. Containers count too, so a chain can name
// a popup and then a button in it. For tools (script taps, the UI dump),
// not for frames of the game: collecting allocates.
class ScreenElements {
public:
    struct Element {
        GameObject* object = nullptr;
        ScreenRect rect;     // pixels, origin bottom left
        bool world = false;  // a 3D object, not UI
    };

    // Collects the elements shown now, replacing the last collection.
    void Collect();
    const std::vector<Element>& elements() const { return m_elements; }

    // The label of the object itself (a UI text, a 3D text), if it has one.
    static std::optional<std::string> OwnText(const GameObject& object);
    // Whether the object or an active object below it shows `text`, both
    // trimmed.
    static bool ShowsText(const GameObject& object, std::string_view text);
    // The type names of its components, without namespaces, Transform left out.
    static std::vector<std::string> ComponentNames(const GameObject& object);
    // Its name or the type name of one of its components.
    static bool IsCalled(const GameObject& object, std::string_view name);
    // The names from its root down to it, joined by '/'.
    static std::string Path(const GameObject& object);
    // It takes taps itself: an enabled click or press handler, and no button
    // on it that is switched off.
    static bool IsInteractable(const GameObject& object);

private:
    void CollectUi(GameObject& object, const ScreenRect& clip, float alpha);
    void CollectWorld();

    std::vector<Element> m_elements;
};

}  // namespace engine
