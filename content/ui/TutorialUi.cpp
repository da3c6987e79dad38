/*
 * Builds the tutorial's screen layer in code and wires it to UI_Tutorial. The root is switched off
 * first, receives its canvas, popup manager, finger hint, instruction panel and end popup, and is
 * switched on again when the fields are filled. The helpers return the Animation that UI_Tutorial
 * is to drive, while the end popup connects its own button.
 */
#include "content/ui/TutorialUi.h"

#include "content/ui/HudMotion.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ingame_ui/Popup_TutorialLevelEnd.h"
#include "game/ingame_ui/UI_Tutorial.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;

// Over the level's UI, under the generic layer.
constexpr int kTutorialSortOrder = 20;
constexpr const char* kHandGlyph = "\uF25A";  // a pointing hand
constexpr float kFingerSpot = 150.0f;

// A soft white spot with a hand in it, where a finger goes.
void FingerSpot(GameObject& parent, const char* name, const Vector2& anchor, const Vector2& position) {
    // The anchor doubles as pivot, so the position moves the spot's matching corner. The left
    // spot's lower left corner lands at 160, 120 and its centre at 235, 195; the right spot
    // mirrors this with a negative x.
    GameObject& spot = uikit::Element(parent, name, anchor, position, {kFingerSpot, kFingerSpot});
    auto& disc = spot.AddComponent<engine::Image>();
    disc.color = uilook::Hex(0xFFFFFF, 0.35f);
    disc.cornerRadius = kFingerSpot * 0.5f;
    disc.shadowColor = colour::OnRiverShadow;
    disc.shadowSoftness = 18.0f;
    // The spot lies over the place where the player holds a finger, so it must not take the touch
    // itself.
    disc.raycastTarget = false;
    uikit::Icon(spot, "Hand", kHandGlyph, 84.0f, colour::OnRiver).shadowColor = colour::OnRiverShadow;
}

engine::Animation& InputHint(GameObject& root) {
    GameObject& hint = uikit::Fill(root, "InputHint");
    FingerSpot(hint, "LeftFinger", {0.0f, 0.0f}, {160.0f, 120.0f});
    FingerSpot(hint, "RightFinger", {1.0f, 0.0f}, {-160.0f, 120.0f});
    auto& animation = hint.AddComponent<engine::Animation>();
    animation.SetClip(hudmotion::Pulse());  // pulses for as long as it is shown
    return animation;
}

engine::Animation& InstructionPanel(GameObject& root) {
    GameObject& panel =
        uikit::Element(root, "InstructionPanel", {0.5f, 1.0f}, {0.0f, -130.0f}, {720.0f, 128.0f});
    panel.AddComponent<engine::CanvasGroup>();
    auto& face = panel.AddComponent<engine::Image>();
    face.color = colour::Panel;
    face.cornerRadius = uilook::size::CornerRadius;
    face.shadowColor = colour::Shadow;
    face.shadowOffset = {0.0f, -8.0f};
    face.shadowSoftness = 30.0f;
    face.raycastTarget = false;
    uikit::Label(panel, "Title", "Hold to paddle", uikit::TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -10.0f},
                 {680.0f, 52.0f})
        .fontSize = 36.0f;
    uikit::Label(panel, "Text", "The left side turns you left, the right side right.", uikit::TextStyle::Body,
                 {0.5f, 0.0f}, {0.0f, 14.0f}, {680.0f, 50.0f});
    auto& animation = panel.AddComponent<engine::Animation>();
    // No clip is set here and nothing starts by itself: BuildTutorialUi gives the appear and
    // disappear clips to UI_Tutorial separately.
    animation.playAutomatically = false;
    return animation;
}

void BuildEndPopup(GameObject& layer) {
    PopupFrame frame(layer, "Popup_TutorialLevelEnd", "Well done!", colour::AccentGreen, {680.0f, 440.0f});
    uikit::Label(frame.body(), "Text", "You can paddle! Now the rivers of the map are waiting for you.",
                 uikit::TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {600.0f, 120.0f});
    engine::Button& confirm =
        uikit::PrimaryButton(frame.body(), "ConfirmButton", "To the map", uilook::icon::Map);
    // PrimaryButton comes centred at its standard size, so it is moved to the body's bottom edge
    // and given a width of 340 afterwards.
    uikit::Place(confirm.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, {340.0f, uilook::size::PrimaryButton.y});
    auto& popup = frame.Attach<Popup_TutorialLevelEnd>();
    // The handler runs long after this function has returned, so it keeps its own copy of the
    // reference and tests it before calling Confirm; with an empty reference a press does nothing.
    engine::Ref<Popup_TutorialLevelEnd> target = &popup;
    confirm.onClick.Subscribe([target] {
        if (target) {
            target->Confirm();
        }
    });
    // Finish comes last, once the body is filled and the popup component attached.
    frame.Finish();
}

}  // namespace

void BuildTutorialUi() {
    GameObject& root = GameObject::Create("UI_Tutorial");
    // Kept inactive while it is put together, so that UI_Tutorial does not become active with its
    // animators and clips still unset. A new field belongs before the final SetActive(true).
    root.SetActive(false);
    uikit::PopupLayer(root, kTutorialSortOrder);
    auto& tutorial = root.AddComponent<UI_Tutorial>();
    tutorial.m_inputAnimator = InputHint(root);
    tutorial.m_instructionAnimator = InstructionPanel(root);
    tutorial.m_instructionClipAppear = hudmotion::PanelAppear();
    tutorial.m_instructionClipDisappear = hudmotion::PanelDisappear();
    BuildEndPopup(root);
    root.SetActive(true);
}

}  // namespace content
