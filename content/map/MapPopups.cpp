/*
 * Builds the map screen's object tree and wires it to the game components that run it. BuildMapUi
 * creates an inactive root, adds the HUD, the level popup and the social popups, and activates the
 * root last. The builders store pointers to the texts, buttons and hints they create in the
 * components' public fields, which is how the game code reaches them. Button handlers look up
 * their screen when tapped, or hold a checked reference, and do nothing if it is gone.
 */
#include "content/map/MapPopups.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/ui/BoatShop.h"
#include "content/ui/GenericLayer.h"
#include "content/ui/LeaderboardPanel.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/SocialPopups.h"
#include "content/ui/StarDisplay.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/map/Button_Play.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/map/UI_MapHUD.h"
#include "game/map/UI_RacingGhosts.h"
#include "game/shop_ui/Button_OpenBoatShop.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_StarDisplay.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;
namespace size = uilook::size;

constexpr int kMapSortOrder = 10;
constexpr Vector2 kPanel{1060.0f, 640.0f};
// The room left inside the panel after 32 units of padding on each side and the header: 1060 - 64
// makes it 996 wide.
constexpr Vector2 kBody{kPanel.x - 64.0f, kPanel.y - 64.0f - size::HeaderHeight};
constexpr float kColumn = 420.0f;  // stars, hints and play, left of the leaderboard
// The star row's height, under which the hints sit.
constexpr float kStarRow = 150.0f;
constexpr Vector2 kHudPill{200.0f, 64.0f};
// Two chips and the gap between them fill the column's width exactly.
constexpr Vector2 kGhostChip{(kColumn - size::Gap) * 0.5f, 72.0f};

// Makes a hidden hint and returns its object for the popup to keep. Every hint gets the same
// place, 24 units under the star row, so two shown together would print over each other.
GameObject& Hint(GameObject& column, std::string name, std::string_view text) {
    engine::Text& hint = uikit::Label(column, std::move(name), text, uikit::TextStyle::Body, {0.5f, 1.0f},
                                      {0.0f, -(kStarRow + 24.0f)}, {kColumn, 120.0f});
    hint.color = colour::Primary;
    hint.gameObject().SetActive(false);
    return hint.gameObject();
}

// Greys over the play button while another player's ghost is on its way.
void PlayButton(GameObject& column, Popup_MapPrewarm& popup) {
    engine::Button& play = uikit::PrimaryButton(column, "Button_Play", "Play", uilook::icon::Play);
    uikit::Place(play.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, size::PrimaryButton);
    // A complete second button, of the same size and centred on the first. As a child of the play
    // button it moves and hides along with it.
    engine::Button& waiting = uikit::PrimaryButton(play.gameObject(), "Waiting", "Play", uilook::icon::Play);
    uikit::SetButtonKind(waiting, uikit::ButtonKind::Disabled);
    uikit::Place(waiting.gameObject(), {0.5f, 0.5f}, Vector2::zero, size::PrimaryButton);
    auto& button = play.gameObject().AddComponent<Button_Play>();
    button.m_contentDisabled = &waiting.gameObject();
    popup.m_buttonPlay = &button;
}

// A chip that drops its ghost from the race when tapped (or takes it back).
engine::Button& GhostChip(GameObject& row, const char* name, std::string_view label, float x,
                          const char* icon = uilook::icon::Close) {
    // `x` is measured from the row's left edge, so the caller decides which of the two chip places
    // is used.
    engine::Button& chip = uikit::SecondaryButton(row, name, label, icon);
    uikit::Place(chip.gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {kGhostChip.x, kGhostChip.y});
    return chip;
}

// Above the play button: the ghosts that will race, each on its chip.
void RacingGhosts(GameObject& column) {
    GameObject& row =
        uikit::Element(column, "RacingGhosts", {0.5f, 0.0f}, {0.0f, 112.0f}, {kColumn, kGhostChip.y + 30.0f});
    auto& ghosts = row.AddComponent<UI_RacingGhosts>();
    engine::Text& caption = uikit::Label(row, "Caption", "Ghosts in the race", uikit::TextStyle::Body,
                                         {0.0f, 1.0f}, Vector2::zero, {kColumn, 28.0f});
    caption.fontSize = size::SmallText;
    caption.color = colour::PanelTextSoft;
    engine::Button& own = GhostChip(row, "DropOwnGhost", "Your best", 0.0f);
    // Laid out for the longest name it shows; the rival's nick replaces it.
    engine::Button& rival = GhostChip(row, "DropRivalGhost", "Rival's long name", kGhostChip.x + size::Gap);
    ghosts.m_caption = caption.gameObject();
    ghosts.m_ownBest = own.gameObject();
    ghosts.m_rival = rival.gameObject();
    // Takes the same place as the rival chip, since one stands for the rival racing and the other
    // for the rival left out. The two should not be active together.
    engine::Button& rivalOff =
        GhostChip(row, "TakeRivalGhost", "Rival off", kGhostChip.x + size::Gap, uilook::icon::Users);
    ghosts.m_rivalOff = rivalOff.gameObject();
    // Holds a Ref and tests it before use, because the button's handler may outlive the component
    // it calls.
    rivalOff.onClick.Subscribe([owner = engine::Ref<UI_RacingGhosts>(ghosts)] {
        if (owner) {
            owner->TakeRivalBack();
        }
    });
    rivalOff.gameObject().SetActive(false);
    // Icons are Text components too, so the chip's name is found by its object's name, "Label". If
    // the kit named it otherwise, m_rivalName would not be set here and the placeholder would
    // stay.
    for (engine::Text* text : rival.gameObject().GetComponentsInChildren<engine::Text>(true)) {
        if (text->gameObject().name() == "Label") {
            ghosts.m_rivalName = text;
        }
    }
    engine::Ref<UI_RacingGhosts> owner = &ghosts;
    own.onClick.Subscribe([owner] {
        if (owner) {
            owner->DropOwnBest();
        }
    });
    rival.onClick.Subscribe([owner] {
        if (owner) {
            owner->DropRival();
        }
    });
    // Both chips and the caption start hidden, like the "Rival off" chip, so the row is empty
    // until something activates them through the pointers stored above.
    own.gameObject().SetActive(false);
    rival.gameObject().SetActive(false);
    caption.gameObject().SetActive(false);
}

// Stars and hints hang from the column's top while the ghost row and play button stand on its
// bottom, so a change of panel height alters the space between the two groups.
void LevelColumn(GameObject& body, Popup_MapPrewarm& popup) {
    GameObject& column = uikit::Element(body, "Level", {0.0f, 0.5f}, Vector2::zero, {kColumn, kBody.y});
    StarDisplay(column, {0.0f, -8.0f}, kColumn);
    popup.m_tutorialChallenge =
        &Hint(column, "HintChallenge", "Race a player's ghost: tap the flag on their row!");
    popup.m_tutorialPlayWithFriends =
        &Hint(column, "HintFriends", "See how your friends did: open the Friends board!");
    RacingGhosts(column);
    PlayButton(column, popup);
}

// Centred in the room the HUD's button column leaves on the right, so that
// on the narrowest screen its close button stays clear of the settings button.
void PlaceLevelPanel(const uikit::PanelParts& panel) {
    // With a screen W wide and a button column c wide, the middle of the remaining room is (W - c)
    // / 2, which is c / 2 left of the screen's middle.
    engine::RectTransform::Of(panel.root).anchoredPosition.x = -0.5f * (size::Margin + size::TouchTarget);
}

// The popup component is attached before the contents are built, because LevelColumn stores its
// hints and play button in it. Finish comes last, once everything is in the frame.
void BuildLevelPopup(GameObject& layer) {
    PopupFrame frame(layer, "Popup_MapPrewarm", "LEVEL", colour::AccentGreen, kPanel);
    PlaceLevelPanel(frame.panel());
    auto& popup = frame.Attach<Popup_MapPrewarm>();
    popup.m_topicText = &frame.panel().title;
    LevelColumn(frame.body(), popup);
    // Gets what the level column leaves: 996 - 420 - 40 = 536 units, with the 40 as the gap
    // between them.
    BuildLeaderboardPanel(frame.body(), {1.0f, 0.5f}, Vector2::zero, {kBody.x - kColumn - 40.0f, kBody.y});
    uikit::CloseButton(frame.panel()).onClick.Subscribe([] {
        if (UI_Map* ui = UI_Map::Instance()) {
            ui->ClosePrewarm();
        }
    });
    frame.Finish();
}

// The friends popup hands the boat-shop button back when it closes, as the
// level popup does.
void SocialPopups(GameObject& layer) {
    BuildSocialPopups(layer, [] {
        if (UI_Map* ui = UI_Map::Instance()) {
            ui->ClosePrewarm();
        }
    });
}

void CoinCount(GameObject& hud, UI_MapHUD& counter) {
    uikit::CoinCounterParts pill = uikit::CoinCounter(hud, uikit::Backdrop::Game);
    uikit::Place(pill.root, {0.0f, 1.0f}, {size::Margin, -size::Margin}, kHudPill);
    counter.m_textCoins = &pill.amount;
}

void StarCount(GameObject& hud, UI_MapHUD& counter) {
    GameObject& badge = uikit::Element(hud, "StarCounter", {0.0f, 1.0f},
                                       {size::Margin * 2.0f + kHudPill.x, -size::Margin}, kHudPill);
    // Half the height as corner radius gives the badge fully round ends. It is no raycast target,
    // so the badge itself doesn't catch taps meant for the map.
    auto& back = badge.AddComponent<engine::Image>();
    back.color = colour::HudBadge;
    back.cornerRadius = kHudPill.y * 0.5f;
    back.raycastTarget = false;
    engine::Text& star = uikit::Icon(badge, "Star", uilook::icon::Star, 40.0f, colour::Gold);
    uikit::Place(star.gameObject(), {0.0f, 0.5f}, {16.0f, 0.0f}, {48.0f, 48.0f});
    // The star ends 64 units from the left, and 200 - 80 = 120 units of text with a 16-unit inset
    // on the right begin exactly there, so longer numbers grow towards the star.
    engine::Text& amount = uikit::Label(badge, "Amount", "0", uikit::TextStyle::Timer, {1.0f, 0.5f},
                                        {-16.0f, 0.0f}, {kHudPill.x - 80.0f, kHudPill.y});
    amount.fontSize = size::ButtonText;
    amount.alignment = engine::TextAlignment::MiddleRight;
    counter.m_textStars = &amount;
}

void SettingsButton(GameObject& hud) {
    engine::Button& settings = uikit::IconButton(hud, "SettingsButton", uilook::icon::Cog);
    uikit::Place(settings.gameObject(), {1.0f, 1.0f}, {-size::Margin, -size::Margin},
                 {size::TouchTarget, size::TouchTarget});
    settings.onClick.Subscribe([] {
        if (UI_Generic* generic = UI_Generic::Instance()) {
            generic->OpenSettings();
        }
    });
}

// The boat shop's way in, and the shop itself on its own canvas; the shop's
// balance counts like the HUD's.
GameObject& BoatShopButton(GameObject& hud) {
    // The qualifier picks the namespace's own function; the bare name would find this one instead.
    Button_OpenBoatShop& button = content::BoatShopButton(hud);
    BoatShopParts shop = BuildBoatShop();
    shop.shop.m_openButton = &button;
    // This second UI_MapHUD is given a coin text but no star text or fade group, so changes to
    // that component must allow for those fields being unset.
    shop.coins.gameObject().AddComponent<UI_MapHUD>().m_textCoins = &shop.coins;
    return button.gameObject();
}

// The counter component exists before CoinCount and StarCount run, since each stores its text in
// it. The fade group sits on the HUD's root object and so spans all of its children.
void BuildHud(GameObject& root, UI_Map& ui) {
    GameObject& hud = uikit::Fill(root, "UI_MapHUD");
    auto& counter = hud.AddComponent<UI_MapHUD>();
    counter.m_fade = &hud.AddComponent<engine::CanvasGroup>();
    CoinCount(hud, counter);
    StarCount(hud, counter);
    SettingsButton(hud);
    BuildFriendsButton(hud);
    ui.m_buttonBoats = &BoatShopButton(hud);
}

}  // namespace

void BuildMapUi() {
    GameObject& root = GameObject::Create("UI_Map");
    // Kept inactive while components are added and their fields filled in, so that the tree first
    // becomes active when the wiring is complete. Activating it earlier would expose half-set
    // components.
    root.SetActive(false);
    uikit::PopupLayer(root, kMapSortOrder);
    auto& ui = root.AddComponent<UI_Map>();
    ui.m_genericUIPrefab = engine::PrefabLibrary::Current().Find(kGenericLayerPrefab);
    BuildHud(root, ui);
    BuildLevelPopup(root);
    SocialPopups(root);
    root.SetActive(true);
}

}  // namespace content
