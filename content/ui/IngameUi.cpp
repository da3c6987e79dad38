/*
 * Puts together the whole UI of a race in code, under one root that stays inactive until
 * everything is linked. Each builder creates its objects, adds the game component that runs them
 * and stores references to the parts in that component's fields; clicks are passed on to member
 * functions of the popups and of UI_Ingame. The order matters: a popup component has to exist
 * before its buttons can be wired to it, and the pause popup before the HUD, whose pause button
 * opens it. The HUD elements also go into UI_Ingame's list in a fixed order that the tutorial
 * depends on.
 */
#include "content/ui/IngameUi.h"

#include <string>

#include "content/levels/LevelDescription.h"
#include "content/ui/GenericLayer.h"
#include "content/ui/HudMotion.h"
#include "content/ui/LevelEndPopup.h"
#include "content/ui/ModelStage.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/TutorialUi.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame_ui/Popup_Continue.h"
#include "game/ingame_ui/Popup_Pause.h"
#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/StuckSuggestion.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/ingame_ui/UI_Ingame_CoinCounter.h"
#include "game/ingame_ui/UI_RaceGap.h"
#include "game/ingame_ui/UI_Split.h"
#include "game/ingame_ui/UI_Timer.h"
#include "game/kayak/UserInput.h"
#include "game/ui/PopupOpenButton.h"
#include "game/ui/UiModelAnchor.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;
namespace size = uilook::size;

// Has to stay below the order of the generic layer, whose canvas lies over all other UI.
constexpr int kIngameSortOrder = 10;
// Side of the stuck and pause buttons. The stuck group's height and the hint's offset are taken
// from it too, so they follow when it changes.
constexpr float kHudButton = 92.0f;
// A code from Unicode's private use area: it is a picture only in an icon font that has a glyph
// there.
constexpr const char* kLifeRingGlyph = "\uF1CD";
// Where the offered boat is drawn, far from the level and the prize popup's stage.
constexpr engine::Vector3 kBoatStageParking{2000.0f, 1000.0f, -1000.0f};

// Calls `action` on the component when the button is clicked, for as long
// as the component lives.
template <class Target, class Action>
void OnClick(engine::Button& button, Target& target, Action action) {
    // The handler outlives this call, so it captures the Ref by value; capturing `target` by
    // reference would leave nothing to test once the component is gone.
    engine::Ref<Target> ref = &target;
    button.onClick.Subscribe([ref, action] {
        if (ref) {
            (ref.Get()->*action)();
        }
    });
}

// The clip is only set as the default and does not start by itself; the component that receives
// the returned Animation decides when it plays.
engine::Animation& Animated(GameObject& object, const hudmotion::Clip& defaultClip) {
    auto& animation = object.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    animation.SetClip(defaultClip);
    return animation;
}

// `min` and `max` are fractions of the root's rectangle: {0, 0} to {0.5, 1} covers the left half
// at full height, whatever the screen's size.
void TouchZone(GameObject& root, Player::Direction direction, const Vector2& min, const Vector2& max) {
    GameObject& zone =
        GameObject::Create(direction == Player::Direction::Left ? "ZoneLeft" : "ZoneRight", root.transform());
    auto& rect = engine::RectTransform::Of(zone);
    rect.SetAnchors(min, max);
    // With stretched anchors this is the size added to the anchored area, so zero makes the zone
    // end exactly at its anchors and the two halves meet without overlap.
    rect.sizeDelta = Vector2::zero;
    zone.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};  // invisible, but catches the finger
    zone.AddComponent<UserInput>().m_direction = direction;
}

// Below the pause button: the way out of a spot the kayak cannot paddle
// from, and the hint that points at it when the kayak has stalled.
GameObject& StuckButton(GameObject& root, UI_Ingame& ui) {
    GameObject& group =
        uikit::Element(root, "StuckGroup", {1.0f, 1.0f}, {-size::Margin, -140.0f}, {420.0f, kHudButton});
    engine::Button& button = uikit::IconButton(group, "StuckButton", kLifeRingGlyph);
    uikit::Place(button.gameObject(), {1.0f, 0.5f}, Vector2::zero, {kHudButton, kHudButton});
    OnClick(button, ui, &UI_Ingame::OpenContinuePopup);

    // The offset is the button's 92 plus a gap of 14, so 106 to the left; with the hint's own 300
    // that makes 406 of the group's 420.
    GameObject& hint =
        uikit::Element(group, "StuckHint", {1.0f, 0.5f}, {-kHudButton - 14.0f, 0.0f}, {300.0f, 64.0f});
    auto& bubble = hint.AddComponent<engine::Image>();
    bubble.color = colour::Panel;
    bubble.cornerRadius = 32.0f;
    bubble.shadowColor = colour::Shadow;
    bubble.shadowOffset = {0.0f, -4.0f};
    bubble.shadowSoftness = 12.0f;
    // The bubble is only a pointer to the button and must not take touches meant for the paddle
    // zone behind it.
    bubble.raycastTarget = false;
    engine::Text& text = uikit::Label(hint, "Text", "Stuck? Tap here", uikit::TextStyle::Heading,
                                      {0.5f, 0.5f}, {0.0f, 2.0f}, {280.0f, 60.0f});
    text.fontSize = size::BodyText;
    hint.SetActive(false);

    // Sits on the group and not on the hint, because the hint starts inactive and the group stays
    // active to bring it up.
    auto& stuck = group.AddComponent<StuckSuggestion>();
    stuck.m_content = hint;
    // The Animation is on the hint alone, so the pulse scales the bubble and leaves the button at
    // its size.
    stuck.m_animator = Animated(hint, hudmotion::Pulse());
    return group;
}

GameObject& CoinCounter(GameObject& root) {
    GameObject& group = uikit::Element(root, "CoinCounterGroup", {0.0f, 1.0f}, {size::Margin, -size::Margin},
                                       {200.0f, 64.0f});
    uikit::CoinCounterParts pill = uikit::CoinCounter(group, uikit::Backdrop::Game);
    uikit::Place(pill.root, {0.5f, 0.5f}, Vector2::zero, {200.0f, 64.0f});
    auto& counter = group.AddComponent<UI_Ingame_CoinCounter>();
    counter.m_textCoins = &pill.amount;
    // The pop scales the pill inside the group, and the group keeps its own size and place. Since
    // the clip ends at 1.0, the pill is back at full size after each pop.
    counter.m_animator = Animated(pill.root, hudmotion::Pop());
    return group;
}

GameObject& Timer(GameObject& root) {
    GameObject& badge = uikit::Element(root, "Timer", {0.5f, 1.0f}, {0.0f, -size::Margin}, {260.0f, 76.0f});
    auto& back = badge.AddComponent<engine::Image>();
    back.color = colour::HudBadge;
    // Half of the badge's height of 76, which rounds the ends completely. Change both together.
    back.cornerRadius = 38.0f;
    back.raycastTarget = false;
    engine::Text& text = uikit::Label(badge, "Time", "0:00.00", uikit::TextStyle::Timer, {0.5f, 0.5f},
                                      {0.0f, 2.0f}, {240.0f, 72.0f});
    text.fontSize = 48.0f;
    badge.AddComponent<UI_Timer>().m_text = &text;
    return badge;
}

// A dark rounded badge over the river, `below` the top under the race
// clock, hidden; its group, which stays shown in the race, holds what shows
// and hides the badge.
struct HudBadge {
    // Both refer to objects that belong to the scene's hierarchy, so the struct may be returned by
    // value and dropped once the component is wired.
    GameObject& group;
    GameObject& badge;
};
// The callers' offsets stack the badges with gaps of 12: the clock is 76 high, so RaceGap starts
// at 76 + 12 = 88, and with its height of 56 Split starts at 88 + 56 + 12 = 156. A change of one
// height moves the offsets after it.
HudBadge BadgeUnderTheClock(GameObject& root, const std::string& name, float below, const Vector2& size) {
    GameObject& group =
        uikit::Element(root, name + "Group", {0.5f, 1.0f}, {0.0f, -size::Margin - below}, size);
    GameObject& badge = uikit::Element(group, name, {0.5f, 0.5f}, Vector2::zero, size);
    auto& back = badge.AddComponent<engine::Image>();
    back.color = colour::HudBadge;
    back.cornerRadius = size.y * 0.5f;
    back.raycastTarget = false;
    badge.SetActive(false);
    return {group, badge};
}

// UI_RaceGap goes on the group, since on the badge it would be inactive together with what it has
// to show.
GameObject& RaceGap(GameObject& root) {
    const HudBadge parts = BadgeUnderTheClock(root, "RaceGap", 88.0f, {170.0f, 56.0f});
    engine::Text& text = uikit::Label(parts.badge, "Gap", "0.00", uikit::TextStyle::Timer, {0.5f, 0.5f},
                                      {0.0f, 2.0f}, {160.0f, 52.0f});
    text.fontSize = 36.0f;
    auto& gap = parts.group.AddComponent<UI_RaceGap>();
    gap.m_badge = parts.badge;
    gap.m_text = &text;
    return parts.group;
}

GameObject& Split(GameObject& root) {
    // The two lines fill the badge's height of 96: the gap takes 4 + 52 from the top and the
    // caption 6 + 34 from the bottom. A larger font in one of them needs a higher badge.
    const HudBadge parts = BadgeUnderTheClock(root, "Split", 156.0f, {340.0f, 96.0f});
    engine::Text& gapText = uikit::Label(parts.badge, "SplitGap", "0.00", uikit::TextStyle::Timer,
                                         {0.5f, 1.0f}, {0.0f, -4.0f}, {320.0f, 52.0f});
    gapText.fontSize = 40.0f;
    engine::Text& caption = uikit::Label(parts.badge, "SplitCaption", "", uikit::TextStyle::OnRiver,
                                         {0.5f, 0.0f}, {0.0f, 6.0f}, {320.0f, 34.0f});
    caption.fontSize = size::SmallText;
    auto& split = parts.group.AddComponent<UI_Split>();
    split.m_badge = parts.badge;
    split.m_gap = &gapText;
    split.m_caption = &caption;
    return parts.group;
}

// Needs the finished pause popup, as PopupOpenButton keeps a link to it; no click handler is added
// here.
GameObject& PauseButton(GameObject& root, Popup_Pause& pause) {
    engine::Button& button = uikit::IconButton(root, "PauseButton", uilook::icon::Pause);
    uikit::Place(button.gameObject(), {1.0f, 1.0f}, {-size::Margin, -size::Margin}, {kHudButton, kHudButton});
    button.gameObject().AddComponent<PopupOpenButton>().m_popup = &pause;
    return button.gameObject();
}

// There is no default case, so a compiler that checks switches over enums can report a new theme
// without a colour. Swamp, and a value outside the enum, end at the purple below.
engine::Color AccentOf(LevelThemeType theme) {
    switch (theme) {
        case LevelThemeType::Jungle:
            return colour::AccentGreen;
        case LevelThemeType::Winter:
            return colour::AccentBlue;
        case LevelThemeType::Volcanic:
            return colour::AccentOrange;
        case LevelThemeType::Swamp:
            break;
    }
    return colour::AccentPurple;
}

// Index 0 is the tutorial, the same test that BuildIngameUi makes for its extra layer; index 3
// gives "Level 3".
std::string TitleOf(const LevelDescription& level) {
    return level.index == 0 ? "Tutorial" : "Level " + std::to_string(level.index);
}

// The boat on offer: its model shown above the ad button, hidden but for the
// runs that make the offer.
GameObject& BoatOffer(GameObject& body, Popup_Prewarm& popup) {
    // The row is tight: insets of 24 and 20 and widths of 300 for the text, 120 for the boat and
    // 190 for the button add up to 654 of 660. Widening one means narrowing another.
    GameObject& offer = uikit::Element(body, "TryContent", {0.5f, 0.5f}, {0.0f, 15.0f}, {660.0f, 130.0f});
    auto& well = offer.AddComponent<engine::Image>();
    well.color = colour::PanelInset;
    well.cornerRadius = 20.0f;
    well.raycastTarget = false;
    uikit::Label(offer, "Text", "Race this level with a new boat!", uikit::TextStyle::Body, {0.0f, 0.5f},
                 {24.0f, 0.0f}, {300.0f, 120.0f});
    GameObject& boatParent =
        uikit::Element(offer, "BoatParent", {0.5f, 0.5f}, {55.0f, 0.0f}, {120.0f, 120.0f});
    engine::Camera& stage = ModelStage(offer, kBoatStageParking, 30.0f);
    // The node hangs under the stage's camera, so its rotation is relative to the view. In the
    // product the right-hand turn of 110 degrees applies first, then the tilt of 35.
    GameObject& boat = GameObject::Create("BoatModel", stage.transform());
    // Side on, turned a little towards the player and seen from a little above.
    boat.transform().SetLocalRotation(engine::Quaternion::Euler(35.0f, 0.0f, 0.0f) *
                                      engine::Quaternion::Euler(0.0f, 110.0f, 0.0f));
    // Links the two halves of the picture: `boatParent` is the place in the UI, `stage` the camera
    // that sees the model and `m_node`, set below, the model's node.
    auto& anchor = boatParent.AddComponent<UiModelAnchor>();
    anchor.m_camera = &stage;
    anchor.m_modelWidth = 1.2f;
    engine::Button& tryButton = uikit::SecondaryButton(offer, "TryBoatButton", "Try", uilook::icon::Video);
    uikit::Place(tryButton.gameObject(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {190.0f, size::TouchTarget});
    OnClick(tryButton, popup, &Popup_Prewarm::TryBoat);
    popup.m_tryContent = offer;
    anchor.m_node = boat.transform();
    // This is the node on the stage, not the UI element named "BoatParent": a model has to hang
    // under it to be in front of the stage's camera.
    popup.m_boatParent = boat.transform();
    return offer;
}

Popup_Prewarm& BuildPrewarm(GameObject& layer, const LevelDescription& level) {
    PopupFrame frame(layer, "Popup_Prewarm", TitleOf(level), AccentOf(level.theme), {760.0f, 480.0f});
    uikit::Label(frame.body(), "Hint", "Hold the left or right side of the screen to paddle.",
                 uikit::TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {680.0f, 70.0f});
    engine::Button& start = uikit::PrimaryButton(frame.body(), "StartButton", "Start", uilook::icon::Play);
    uikit::Place(start.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, size::PrimaryButton);
    // Attached before the offer is built and before Start is wired, since both need the popup
    // component to exist. Finish comes last, when the frame has all its content.
    auto& popup = frame.Attach<Popup_Prewarm>();
    BoatOffer(frame.body(), popup);
    OnClick(start, popup, &Popup_Prewarm::StartGame);
    frame.Finish();
    return popup;
}

Popup_Pause& BuildPause(GameObject& layer) {
    PopupFrame frame(layer, "Popup_Pause", "Paused", colour::AccentTeal, {600.0f, 440.0f});
    auto& popup = frame.Attach<Popup_Pause>();
    engine::Button& resume = uikit::PrimaryButton(frame.body(), "ResumeButton", "Resume", uilook::icon::Play);
    uikit::Place(resume.gameObject(), {0.5f, 1.0f}, {0.0f, -16.0f}, size::PrimaryButton);
    OnClick(resume, popup, &Popup_Pause::Resume);
    engine::Button& menu = uikit::SecondaryButton(frame.body(), "MenuButton", "Map", uilook::icon::Map);
    uikit::Place(menu.gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, size::PrimaryButton);
    OnClick(menu, popup, &Popup_Pause::LoadMenu);
    // Goes on the panel's root and not in the body, with an offset of 22 up and to the right, so
    // that it sits over the panel's corner.
    engine::Button& settings = uikit::IconButton(frame.panel().root, "SettingsButton", uilook::icon::Cog,
                                                 uikit::ButtonKind::Primary);
    uikit::Place(settings.gameObject(), {1.0f, 1.0f}, {22.0f, 22.0f}, {size::TouchTarget, size::TouchTarget});
    // Half the side turns the square button into a circle. This relies on IconButton having put an
    // Image on the button's own object.
    settings.gameObject().GetComponent<engine::Image>()->cornerRadius = size::TouchTarget * 0.5f;
    OnClick(settings, popup, &Popup_Pause::OpenSettings);
    frame.Finish();
    return popup;
}

void BuildContinue(GameObject& layer) {
    PopupFrame frame(layer, "Popup_Continue", "Stuck?", colour::AccentOrange, {680.0f, 480.0f});
    auto& popup = frame.Attach<Popup_Continue>();
    // The text and the Continue button share this container, so the popup can switch them together
    // through m_contentFree while Restart, which is in the body itself, is unaffected.
    GameObject& free = uikit::Fill(frame.body(), "ContentFree");
    uikit::Label(free, "Text", "Go on from the nearest checkpoint. Your time keeps running from there.",
                 uikit::TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {600.0f, 96.0f});
    engine::Button& go = uikit::PrimaryButton(free, "ContinueButton", "Continue", uilook::icon::Play);
    uikit::Place(go.gameObject(), {0.5f, 0.0f}, {0.0f, 120.0f}, size::PrimaryButton);
    OnClick(go, popup, &Popup_Continue::Continue);
    engine::Button& restart =
        uikit::SecondaryButton(frame.body(), "RestartButton", "Restart", uilook::icon::Retry);
    uikit::Place(restart.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, size::PrimaryButton);
    OnClick(restart, popup, &Popup_Continue::Restart);
    // The kit's close also closes the top popup; this handler runs first and
    // lets the game run again, so that close then finds the manager busy.
    OnClick(uikit::CloseButton(frame.panel()), popup, &Popup_Continue::ClosePopup);
    popup.m_contentFree = free;
    frame.Finish();
}

// A braced list is evaluated from left to right, so the elements are also created in the order
// written here. With function arguments that order would not be guaranteed.
void BuildHud(GameObject& root, UI_Ingame& ui, Popup_Pause& pause) {
    // The order is the HUD's: the tutorial keeps only the first in its race,
    // the second stays as it is before the start.
    for (GameObject* element : {&StuckButton(root, ui), &CoinCounter(root), &Timer(root),
                                &PauseButton(root, pause), &RaceGap(root), &Split(root)}) {
        // The position in this list counts: index 0 is the stuck group and index 1 the coin
        // counter. New elements belong at the end.
        ui.m_hideOnLevelEnd.emplace_back(element);
    }
}

}  // namespace

// Call it once the generic layer's prefab is registered, because it is looked up by name here.
void BuildIngameUi(const LevelDescription& level) {
    GameObject& root = GameObject::Create("UI_Ingame");
    // Inactive while it is built, so that components do not start with their links still unset.
    root.SetActive(false);
    uikit::PopupLayer(root, kIngameSortOrder);
    TouchZone(root, Player::Direction::Left, {0.0f, 0.0f}, {0.5f, 1.0f});
    TouchZone(root, Player::Direction::Right, {0.5f, 0.0f}, {1.0f, 1.0f});
    auto& ui = root.AddComponent<UI_Ingame>();
    ui.m_genericUIPrefab = engine::PrefabLibrary::Current().Find(kGenericLayerPrefab);
    // Created ahead of the popups but filled after them: it keeps its place before them among the
    // root's children, while BuildHud can still be given the pause popup.
    GameObject& hud = uikit::Fill(root, "Hud");
    BuildPrewarm(root, level);
    Popup_Pause& pause = BuildPause(root);
    BuildContinue(root);
    BuildLevelEndPopup(root);
    BuildHud(hud, ui, pause);
    if (level.index == 0) {
        BuildTutorialUi();
    }
    // Has to stay the last step: the HUD list, the popups and, for level 0, the tutorial's layer
    // are all in place by now.
    root.SetActive(true);
}

}  // namespace content
