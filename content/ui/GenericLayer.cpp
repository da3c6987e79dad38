#include "content/ui/GenericLayer.h"

#include <cmath>

#include "content/audio/SettingsSwitches.h"
#include "content/ui/ModelStage.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/devtools/Cheats.h"
#include "game/services/ButtonFacebook.h"
#include "game/ui/PopupCloseButton.h"
#include "game/ui/Popup_AdCompleted.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/Popup_Generic.h"
#include "game/ui/Popup_ObjectFound.h"
#include "game/ui/Popup_Settings.h"
#include "game/ui/SettingsConfig.h"
#include "game/ui/UI_Generic.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;
using uikit::TextStyle;

// Above every screen's own UI.
constexpr int kGenericLayerSortOrder = 100;

// The found prize is shown far from every scene's content (and from the
// loading curtain's corner), seen only by the popup's own camera.
constexpr Vector3 kItemStagePosition{-1000.0f, 1000.0f, -1000.0f};
constexpr float kItemCameraFieldOfView = 30.0f;
// Where the prize shows: canvas units above the screen's centre.
constexpr float kItemAboveCentre = 70.0f;

// The body's size inside a panel of `panelSize` (PanelParts::body: the
// panel less its header and the kit's 32-unit padding).
Vector2 BodySize(const Vector2& panelSize) {
    return {panelSize.x - 64.0f, panelSize.y - 64.0f - uilook::size::HeaderHeight};
}

// A click on `button` calls `action` on `popup` while the popup lives.
template <class PopupType>
void OnClick(engine::Button& button, PopupType& popup, void (PopupType::*action)()) {
    button.onClick.Subscribe([target = engine::Ref<PopupType>(&popup), action] {
        if (PopupType* live = target.Get()) {
            (live->*action)();
        }
    });
}

// The primary button at the bottom of a popup's body.
engine::Button& BottomButton(const PopupFrame& frame, std::string name, std::string_view label,
                             const char* icon) {
    engine::Button& button = uikit::PrimaryButton(frame.body(), std::move(name), label, icon);
    uikit::Place(button.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, uilook::size::PrimaryButton);
    return button;
}

// The bottom button of a popup that only tells something: it closes it.
void OkButton(const PopupFrame& frame, std::string_view label) {
    BottomButton(frame, "OkButton", label, uilook::icon::Check).gameObject().AddComponent<PopupCloseButton>();
}

engine::Text& Sentence(const PopupFrame& frame, std::string_view text, const Vector2& panelSize, float y,
                       float height) {
    return uikit::Label(frame.body(), "Text", text, TextStyle::Body, {0.5f, 1.0f}, {0.0f, y},
                        {BodySize(panelSize).x, height});
}

void BuildNotice(engine::GameObject& layer) {
    const Vector2 panelSize{620.0f, 360.0f};
    PopupFrame frame(layer, "Popup_Generic", "Notice", uilook::colour::AccentBlue, panelSize);
    engine::Text& text = Sentence(frame, "", panelSize, 0.0f, 130.0f);
    OkButton(frame, "OK");
    frame.Attach<Popup_Generic>().m_text = &text;
    frame.Finish();
}

void BuildAdCompleted(engine::GameObject& layer) {
    const Vector2 panelSize{620.0f, 420.0f};
    PopupFrame frame(layer, "Popup_AdCompleted", "Thank you!", uilook::colour::AccentGreen, panelSize);
    Sentence(frame, "You earned", panelSize, 0.0f, 48.0f);
    engine::GameObject& reward =
        uikit::Element(frame.body(), "Reward", {0.5f, 1.0f}, {0.0f, -56.0f}, {240.0f, 96.0f});
    engine::GameObject& coin = uikit::Coin(reward, "Coin", 76.0f);
    uikit::Place(coin, {0.0f, 0.5f}, {10.0f, 0.0f}, {76.0f, 76.0f});
    engine::Text& amount = uikit::Label(reward, "CoinAmount", "", TextStyle::Number, {1.0f, 0.5f},
                                        {0.0f, 2.0f}, {140.0f, 96.0f});
    amount.fontSize = uilook::size::HeadingText * 1.3f;
    amount.alignment = engine::TextAlignment::MiddleLeft;
    OkButton(frame, "Great!");
    frame.Attach<Popup_AdCompleted>().m_coinAmount = &amount;
    frame.Finish();
}

void BuildAdFailed(engine::GameObject& layer) {
    const Vector2 panelSize{620.0f, 440.0f};
    PopupFrame frame(layer, "Popup_AdFailed", "No video", uilook::colour::AccentPurple, panelSize);
    engine::Text& icon =
        uikit::Icon(frame.body(), "Icon", uilook::icon::Video, 56.0f, uilook::colour::AccentPurple);
    uikit::Place(icon.gameObject(), {0.5f, 1.0f}, {0.0f, 4.0f}, {64.0f, 64.0f});
    Sentence(frame, "The video could not be shown. Please try again later.", panelSize, -64.0f, 90.0f);
    OkButton(frame, "OK");
    frame.Attach<Popup_AdFailed>();
    frame.Finish();
}

// A node in front of the stage's camera, `distance` metres away, that shows
// kItemAboveCentre canvas units above the screen's centre.
engine::Transform& ItemNode(engine::GameObject& stage, const char* name, float distance) {
    const float halfHeight = distance * std::tan(kItemCameraFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float rise = halfHeight * kItemAboveCentre / (uilook::size::Reference.y * 0.5f);
    engine::GameObject& node = engine::GameObject::Create(name, stage.transform());
    node.transform().SetLocalPosition({0.0f, rise, distance});
    return node.transform();
}

// The camera that draws the "UI" layer over the interface, and the two
// places a prize is shown in front of it. On the popup's content node, so it
// shows exactly while the popup does.
void BuildItemStage(engine::GameObject& content, Popup_ObjectFound& popup) {
    engine::GameObject& stage = ModelStage(content, kItemStagePosition, kItemCameraFieldOfView).gameObject();
    // A helmet shows from a little above and turned to show its visor, a
    // paddle tilted across the panel.
    engine::Transform& helmet = ItemNode(stage, "HelmetNode", 1.6f);
    helmet.SetLocalRotation(engine::Quaternion::Euler(-25.0f, 0.0f, 0.0f) *
                            engine::Quaternion::Euler(0.0f, 200.0f, 0.0f));
    engine::Transform& paddle = ItemNode(stage, "PaddleNode", 6.0f);
    paddle.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 20.0f));
    popup.m_helmetNode = &helmet;
    popup.m_paddleNode = &paddle;
}

void BuildObjectFound(engine::GameObject& layer) {
    const Vector2 panelSize{640.0f, 600.0f};
    PopupFrame frame(layer, "Popup_ObjectFound", "Treasure found!", uilook::colour::AccentOrange, panelSize);
    engine::Text& name = uikit::Label(frame.body(), "ItemName", "", TextStyle::Heading, {0.5f, 0.0f},
                                      {0.0f, 174.0f}, {BodySize(panelSize).x, 56.0f});
    Sentence(frame, "It is yours to keep, and your paddler uses it from now on.", panelSize,
             -BodySize(panelSize).y + 174.0f, 64.0f)
        .fontSize = uilook::size::SmallText;
    engine::Button& accept = BottomButton(frame, "AcceptButton", "Awesome!", uilook::icon::Check);
    auto& popup = frame.Attach<Popup_ObjectFound>();
    popup.m_text = &name;
    OnClick(accept, popup, &Popup_ObjectFound::Accept);
    BuildItemStage(frame.content(), popup);
    frame.Finish();
}

// Wide enough for two words on one line.
constexpr Vector2 kSettingsButtonSize{280.0f, uilook::size::PrimaryButton.y};

// The row of the platform's screens, the maker's page and starting over:
// each button as wide as its icon and label need, so that the four fit
// across a 16:9 screen and none is cramped.
struct PlatformButton {
    const char* name;
    const char* label;
    const char* icon;
    float width;
};
constexpr PlatformButton kAchievements{"AchievementsButton", "Trophies", uilook::icon::Trophy, 236.0f};
constexpr PlatformButton kMoreGames{"MoreGamesButton", "More games", uilook::icon::Play, 300.0f};
constexpr PlatformButton kMakerPage{"MakerPageButton", "Our page", uilook::icon::ThumbsUp, 254.0f};
constexpr PlatformButton kReset{"ResetButton", "Start over", uilook::icon::Retry, 260.0f};
constexpr float kPlatformRowWidth =
    kAchievements.width + kMoreGames.width + kMakerPage.width + kReset.width + 3.0f * uilook::size::Gap;

engine::Button& SettingsButton(engine::GameObject& parent, std::string name, std::string_view label,
                               const char* icon, const Vector2& anchor) {
    engine::Button& button = uikit::PrimaryButton(parent, std::move(name), label, icon);
    uikit::SetButtonKind(button, uikit::ButtonKind::Secondary);
    uikit::Place(button.gameObject(), anchor, Vector2::zero, kSettingsButtonSize);
    return button;
}

// Left to right along `row`: `left` is where the button starts, and moves
// on past it and the gap after it.
engine::Button& RowButton(engine::GameObject& row, const PlatformButton& kind, float& left) {
    engine::Button& button = uikit::PrimaryButton(row, kind.name, kind.label, kind.icon);
    uikit::SetButtonKind(button, uikit::ButtonKind::Secondary);
    uikit::Place(button.gameObject(), {0.0f, 0.5f}, {left, 0.0f}, {kind.width, kSettingsButtonSize.y});
    left += kind.width + uilook::size::Gap;
    return button;
}

// The row `top` below the switches.
void BuildSettingsButtons(const PopupFrame& frame, Popup_Settings& popup, float top) {
    engine::GameObject& row = uikit::Element(frame.body(), "Buttons", {0.5f, 1.0f}, {0.0f, -top},
                                             {kPlatformRowWidth, kSettingsButtonSize.y});
    float left = 0.0f;
    OnClick(RowButton(row, kAchievements, left), popup, &Popup_Settings::OpenAchievements);
    OnClick(RowButton(row, kMoreGames, left), popup, &Popup_Settings::OpenMoreGames);
    engine::Button& page = RowButton(row, kMakerPage, left);
    OnClick(page, page.gameObject().AddComponent<ButtonFacebook>(), &ButtonFacebook::OpenFacebook);
    engine::Button& reset = RowButton(row, kReset, left);
    uikit::SetButtonKind(reset, uikit::ButtonKind::Primary);
    OnClick(reset, popup, &Popup_Settings::ResetGame);
}

void BuildDeveloperButtons(const PopupFrame& frame, Popup_Settings& popup) {
    engine::GameObject& row =
        uikit::Element(frame.body(), "DeveloperButtons", {0.5f, 0.0f}, Vector2::zero, {620.0f, 140.0f});
    uikit::Label(row, "Heading", "Developer", TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {620.0f, 36.0f})
        .fontSize = uilook::size::SmallText;
    OnClick(SettingsButton(row, "GiveMoneyButton", "+123 coins", nullptr, {0.0f, 0.0f}), popup,
            &Popup_Settings::GiveMoney);
    OnClick(SettingsButton(row, "UnlockAllButton", "Open levels", uilook::icon::Lock, {1.0f, 0.0f}), popup,
            &Popup_Settings::UnlockAllLevels);
}

void BuildSettings(engine::GameObject& layer, const SettingsConfig& settings) {
    // Release builds show the developer row only when the configuration asks.
    const bool developer = Cheats::AltCheatsBuiltIn() || settings.developerButtons;
    const Vector2 panelSize{kPlatformRowWidth + 64.0f, developer ? 620.0f : 450.0f};
    PopupFrame frame(layer, "Popup_Settings", "Settings", uilook::colour::AccentTeal, panelSize);
    uikit::CloseButton(frame.panel());
    auto& popup = frame.Attach<Popup_Settings>();
    popup.m_moreGamesURL = settings.moreGamesURL;
    const float switchesHeight =
        engine::RectTransform::Of(AddSettingsSwitches(frame.body(), 0.0f)).sizeDelta.y;
    BuildSettingsButtons(frame, popup, switchesHeight + uilook::size::Gap);
    if (developer) {
        BuildDeveloperButtons(frame, popup);
    }
    frame.Finish();
}

}  // namespace

void BuildGenericLayer(engine::GameObject& root) {
    BuildGenericLayer(root, SettingsConfig::Current());
}

void BuildGenericLayer(engine::GameObject& root, const SettingsConfig& settings) {
    uikit::PopupLayer(root, kGenericLayerSortOrder);
    root.AddComponent<UI_Generic>();
    BuildNotice(root);
    BuildAdCompleted(root);
    BuildAdFailed(root);
    BuildObjectFound(root);
    BuildSettings(root, settings);
}

void RegisterUiPrefabs(engine::PrefabLibrary& prefabs) {
    prefabs.Register(kGenericLayerPrefab, [](engine::GameObject& root) { BuildGenericLayer(root); });
}

}  // namespace content
