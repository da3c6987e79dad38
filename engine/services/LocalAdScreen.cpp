/*
 * Runs one advertisement as a game object of its own, from creation to a single report of its
 * result. Play and Fail both go through Create, which builds the UI only for an ad that plays.
 * From then on Update counts the time down, the close button calls Close, and both finish in End.
 * The stored callback marks whether the result is still owed: End empties it, so later calls do
 * nothing.
 */
#include "engine/services/LocalAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Color kPanel{0.05f, 0.06f, 0.08f, 1.0f};
constexpr Color kLight{0.94f, 0.95f, 0.97f, 1.0f};
constexpr Color kDim{0.62f, 0.65f, 0.7f, 1.0f};
constexpr Color kButton{0.25f, 0.27f, 0.32f, 1.0f};

// A child element anchored at `anchor` of its parent, its pivot there too.
RectTransform& Element(const char* name, GameObject& parent, const Vector2& anchor, const Vector2& position,
                       const Vector2& size) {
    // Anchor and pivot coincide, so the position is the offset between the same points of parent
    // and child: anchor {1, 1} with {-32, -32} puts the close button's top right corner 32 units
    // in from the panel's.
    GameObject& object = GameObject::Create(name, parent.transform());
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(RectTransform& rect, std::string_view text, float size, const Color& color) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAlignment::MiddleCenter;
    // A label must not catch presses, or the text on the close button would take them from the
    // button under it.
    label.raycastTarget = false;
    return label;
}

}  // namespace

LocalAdScreen& LocalAdScreen::Play(Advertising::Ended ended) {
    return Create(true, std::move(ended));
}

LocalAdScreen& LocalAdScreen::Fail(Advertising::Ended ended) {
    return Create(false, std::move(ended));
}

LocalAdScreen& LocalAdScreen::Create(bool plays, Advertising::Ended ended) {
    GameObject& object = GameObject::Create("Advertisement");
    DontDestroyOnLoad(object);
    LocalAdScreen& screen = object.AddComponent<LocalAdScreen>();
    screen.m_plays = plays;
    screen.m_ended = std::move(ended);
    if (plays) {
        screen.Build();
    }
    return screen;
}

// Built at once, so the ad covers the game from the frame it was asked for.
void LocalAdScreen::Build() {
    GameObject& root = gameObject();
    RectTransform::Of(root);
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    if (EventSystem::current() == nullptr) {
        root.AddComponent<EventSystem>();
    }
    GameObject& panel = GameObject::Create("AdPanel", root.transform());
    RectTransform::Of(panel).StretchToParent();
    panel.AddComponent<Image>().color = kPanel;

    Label(Element("AdTitle", panel, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 90.0f}), "Advertisement", 72.0f,
          kLight);
    // Set before ShowCountdown, which writes through it; an ad that fails never gets this label,
    // and Update returns before needing it.
    m_countdown = Label(Element("AdCountdown", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f}), "",
                        180.0f, kLight);
    ShowCountdown();
    Label(Element("AdHint", panel, {0.5f, 0.0f}, {0.0f, 120.0f}, {1000.0f, 60.0f}),
          "The reward comes when the countdown ends", 34.0f, kDim);

    RectTransform& close = Element("AdClose", panel, {1.0f, 1.0f}, {-32.0f, -32.0f}, {200.0f, 76.0f});
    Image& face = close.gameObject().AddComponent<Image>();
    face.color = kButton;
    face.cornerRadius = 18.0f;
    close.gameObject().AddComponent<Button>().onClick.Subscribe([this] { Close(); });
    Label(Element("AdCloseLabel", close.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 76.0f}), "Close",
          36.0f, kLight);
}

void LocalAdScreen::Update() {
    if (!m_plays) {
        End(Advertising::Result::Failed);
        return;
    }
    // Clamped at zero: with 0.01 s left, a 0.016 s frame gives 0 and ends the ad, so the display
    // goes from 1 to gone without showing 0.
    m_secondsLeft = std::max(0.0f, m_secondsLeft - Time::unscaledDeltaTime());
    if (m_secondsLeft <= 0.0f) {
        End(Advertising::Result::Finished);
        return;
    }
    ShowCountdown();
}

// Whole seconds left, rounded up: 5 for the first second.
void LocalAdScreen::ShowCountdown() {
    m_countdown->SetText(std::to_string(static_cast<int>(std::ceil(m_secondsLeft))));
}

void LocalAdScreen::Close() {
    End(m_secondsLeft > 0.0f ? Advertising::Result::Skipped : Advertising::Result::Finished);
}

void LocalAdScreen::End(Advertising::Result result) {
    if (!m_ended) {
        return;
    }
    // Moved out and cleared first, since a moved-from callback need not be empty. Destruction is
    // requested before the call, so LocalAdvertising::Showing no longer counts this screen and the
    // callback can ask for the next ad.
    Advertising::Ended ended = std::move(m_ended);
    m_ended = nullptr;
    Destroy(gameObject());
    ended(result);
}

}  // namespace engine
