/*
 * Builds the race overlay as a canvas holding two touch zones and a timer label, with an event
 * system and a race starter as separate objects outside it. The components added here do the work
 * once the race scene runs; this code lays them out and keeps no references to them.
 */
#include "content/levels/RaceHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame_ui/RaceTimerLabel.h"
#include "game/ingame_ui/StartRaceOnFirstPress.h"
#include "game/kayak/UserInput.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;

void TouchZone(GameObject& canvas, Player::Direction direction, const Vector2& min, const Vector2& max) {
    GameObject& zone = GameObject::Create(direction == Player::Direction::Left ? "ZoneLeft" : "ZoneRight",
                                          canvas.transform());
    auto& rect = engine::RectTransform::Of(zone);
    rect.SetAnchors(min, max);
    // Adds no size beyond the anchors, so the zone keeps its share of the canvas at any
    // resolution.
    rect.sizeDelta = Vector2::zero;
    zone.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};  // invisible, but catches the finger
    zone.AddComponent<UserInput>().m_direction = direction;
}

void TimerLabel(GameObject& canvas) {
    GameObject& label = GameObject::Create("Timer", canvas.transform());
    auto& rect = engine::RectTransform::Of(label);
    // Anchors and pivot all sit at the top centre, so the box, 72 units high, spans 24 to 96 units
    // below the canvas's top edge.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -24.0f};
    rect.sizeDelta = {360.0f, 72.0f};
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 56.0f;
    text.alignment = engine::TextAlignment::UpperCenter;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.AddComponent<RaceTimerLabel>();
}

}  // namespace

void BuildRaceHud() {
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvas = GameObject::Create("HUD");
    engine::RectTransform::Of(canvas);
    canvas.AddComponent<engine::Canvas>();
    // Anchors are shares of the canvas; the zones meet at x = 0.5, which leaves no dead strip
    // between them.
    TouchZone(canvas, Player::Direction::Left, {0.0f, 0.0f}, {0.5f, 1.0f});
    TouchZone(canvas, Player::Direction::Right, {0.5f, 0.0f}, {1.0f, 1.0f});
    TimerLabel(canvas);
    GameObject::Create("RaceStart").AddComponent<StartRaceOnFirstPress>();
}

}  // namespace content
