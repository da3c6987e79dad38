/*
 * Answers a script's questions about the screen by collecting the shown elements afresh on each
 * query, so every answer reflects the present moment. Finding a tap point matches the target first
 * and then tests readiness; the two text outputs walk the whole list. Readiness asks the
 * EventSystem who would really receive a tap, which is stricter than being interactable.
 */
#include "engine/ui/UiScriptTargets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapMatcher.h"

namespace engine {

namespace {

// At most this many lines name what could be tapped, so a busy screen still
// leaves a readable message.
constexpr int kMostDescribed = 40;

Vector2 Centre(const ScreenRect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// [x, y, width, height] in whole pixels, y from the top of the screen.
nlohmann::json TopLeftRect(const ScreenRect& rect) {
    const auto whole = [](float value) {
        return std::lround(value);
    };
    // Screen rectangles measure y from the bottom, so the top edge is subtracted from the height:
    // y 100 and height 50 on a screen 1080 high give 930.
    const float top = static_cast<float>(Screen::height()) - (rect.y + rect.height);
    return nlohmann::json::array({whole(rect.x), whole(top), whole(rect.width), whole(rect.height)});
}

}  // namespace

std::optional<Vector2> UiScriptTargets::FindTapPoint(const TapTarget& target) {
    m_screen.Collect();
    for (const Element* element : TapMatcher::Match(m_screen, target)) {
        // Takes the first ready match, not simply the first match, so a covered element does not
        // hide a usable one further on.
        if (IsReady(*element)) {
            return Centre(element->rect);
        }
    }
    return std::nullopt;
}

std::string UiScriptTargets::DescribeTappable() {
    m_screen.Collect();
    std::string lines;
    int described = 0;
    for (const Element& element : m_screen.elements()) {
        if (!IsInteractable(element)) {
            continue;
        }
        // Counted before the test, so the dots appear only when there is a 41st interactable
        // element.
        if (++described > kMostDescribed) {
            lines += "    ...\n";
            break;
        }
        const std::optional<std::string> text = ScreenElements::OwnText(*element.object);
        lines += "    " + ScreenElements::Path(*element.object) + (text ? " \"" + *text + "\"" : "") +
                 (IsReady(element) ? "" : " (not ready)") + "\n";
    }
    return lines;
}

void UiScriptTargets::Dump(std::ostream& out) {
    m_screen.Collect();
    for (const Element& element : m_screen.elements()) {
        const std::optional<std::string> text = ScreenElements::OwnText(*element.object);
        nlohmann::ordered_json line;
        line["path"] = ScreenElements::Path(*element.object);
        line["components"] = ScreenElements::ComponentNames(*element.object);
        line["rect"] = TopLeftRect(element.rect);
        // Null tells an element without text from one whose text is empty.
        line["text"] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
        line["interactable"] = IsInteractable(element);
        // By default the JSON library throws on invalid UTF-8; replacing the bad bytes lets the
        // dump go on. An indent of -1 keeps each element on one line.
        out << "ui: " << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    out.flush();
}

bool UiScriptTargets::UiTakesInput() {
    const EventSystem* events = EventSystem::current();
    return events != nullptr && events->isActiveAndEnabled();
}

bool UiScriptTargets::IsReady(const Element& element) {
    if (element.world) {
        // Without an EventSystem nothing can block a 3D target, but one that exists and is
        // switched off does.
        return EventSystem::current() == nullptr || UiTakesInput();
    }
    // Must come before the call below, since it also rules out a null EventSystem.
    if (!UiTakesInput()) {
        return false;
    }
    GameObject* receiver = EventSystem::current()->TapReceiverAt(Centre(element.rect));
    if (receiver == nullptr || !ScreenElements::IsInteractable(*receiver)) {
        return false;
    }
    const Transform& taken = receiver->transform();
    const Transform& named = element.object->transform();
    // Accepts nesting either way: a script may name a label inside the button that takes the tap,
    // or a panel around it.
    return taken.IsChildOf(named) || named.IsChildOf(taken);
}

bool UiScriptTargets::IsInteractable(const Element& element) {
    return element.world || ScreenElements::IsInteractable(*element.object);
}

}  // namespace engine
