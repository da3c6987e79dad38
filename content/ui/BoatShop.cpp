/*
 * Builds the boat shop and the map button that opens it. BuildBoatShop makes the popup on an
 * inactive root, adds UI_BoatShop early, and lets the helpers below build the list, the details
 * and the state buttons while writing references to them into that component. The root is switched
 * on only when the fields are filled, with the popup's content still hidden. Clicks go back to the
 * shop through references that are checked first. BoatShopButton is separate: it sets up a small
 * stage of its own, whose model shows on the button.
 */
#include "content/ui/BoatShop.h"

#include <array>
#include <string>

#include "content/ui/ModelStage.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/environment/ColorFadeEffect.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/ButtonAdCurrency.h"
#include "game/shop_ui/ButtonBuy.h"
#include "game/shop_ui/Button_OpenBoatShop.h"
#include "game/shop_ui/UI_BoatHandling.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/ui/UiModelAnchor.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace colour = uilook::colour;
namespace size = uilook::size;

// Over the map's screen (10), under the generic layer's popups (100).
constexpr int kShopSortOrder = 50;
constexpr Vector2 kPanel{1160.0f, 620.0f};
// The panel less 32 units of padding on each side and the header, which makes the body 1096 wide.
// The list and both columns are sized from it.
constexpr Vector2 kBody{kPanel.x - 64.0f, kPanel.y - 64.0f - size::HeaderHeight};
constexpr float kListHeight = 220.0f;
constexpr Vector2 kEntry{240.0f, 210.0f};
// Entries are 240 wide, so this leaves 10 between neighbours.
constexpr float kEntrySpacing = 250.0f;
// Half of 1096 less 16 is 532, so the details and the state buttons stand side by side with 32
// between them.
constexpr float kColumn = kBody.x * 0.5f - 16.0f;
constexpr float kStatRow = 44.0f;
constexpr Vector2 kBar{300.0f, 22.0f};
// Far from every scene and from the other model cameras of the map.
constexpr Vector3 kShopStageParking{-2000.0f, 1000.0f, -1000.0f};
// The button's stage stands 1000 away from the shop's along x, so that neither camera shows the
// other's boat.
constexpr Vector3 kButtonStageParking{-3000.0f, 1000.0f, -1000.0f};
constexpr float kStageFieldOfView = 30.0f;
constexpr Vector2 kShopButton{300.0f, 150.0f};

// A plain coloured shape that ignores taps, so it can lie behind or over controls without blocking
// them.
engine::Image& Backing(GameObject& object, const engine::Color& colour, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

// The static prefab is built on first use and lasts as long as the program, because the shop keeps
// a pointer to it after the builder has returned.
const engine::Prefab& BoatItemPrefab() {
    static const engine::Prefab prefab("UI_BoatItem", [](GameObject& root) {
        uikit::Place(root, {0.0f, 0.5f}, Vector2::zero, kEntry);
        // Clear, but it catches the taps that select the entry.
        root.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
        root.AddComponent<UI_BoatItem>();
    });
    return prefab;
}

// The viewport is a well the width of the body; the centre marker behind
// the entries shows where the selected boat stands.
BoatList& List(GameObject& body, UI_BoatShop& shop) {
    GameObject& view = uikit::Element(body, "BoatList", {0.5f, 1.0f}, Vector2::zero, {kBody.x, kListHeight});
    auto& well = view.AddComponent<engine::Image>();
    well.color = colour::PanelInset;
    well.cornerRadius = size::ButtonCornerRadius;
    // Entries scrolled past the ends of the well are cut off there instead of being drawn over the
    // panel.
    engine::RectTransform::Of(view).clipsChildren = true;
    // A child of the view and not of the content, so it stays still while the entries scroll past
    // it.
    GameObject& centre = uikit::Element(view, "Centre", {0.5f, 0.5f}, Vector2::zero, kEntry);
    Backing(centre, uilook::Hex(0xFFFFFF, 0.7f), size::ButtonCornerRadius);
    GameObject& content =
        uikit::Element(view, "Content", {0.0f, 0.5f}, Vector2::zero, {kBody.x, kListHeight});
    // Without inertia the content stops where the finger leaves it, and Clamped holds it at its
    // ends. The content starts as wide as the view, so there is nothing to scroll until it is made
    // wider.
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.inertia = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    scroll.SetContent(&engine::RectTransform::Of(content));
    scroll.SetViewport(&engine::RectTransform::Of(view));
    auto& list = view.AddComponent<BoatList>();
    list.m_centerNode = centre.transform();
    list.m_itemSpacing = kEntrySpacing;
    // The entries belong under the content, since that is the node the scroll moves.
    shop.m_boatParent = content.transform();
    return list;
}

// Rows start at 64, below the 56-high boat name, and follow every 44: 64, 108, 152. The label also
// names the object, as in "StatSpeed". The returned image is the fill, not the track, since the
// fill is what shows the value.
engine::Image& StatBar(GameObject& column, const char* label, int row) {
    GameObject& line =
        uikit::Element(column, std::string("Stat") + label, {0.0f, 1.0f},
                       {0.0f, -64.0f - kStatRow * static_cast<float>(row)}, {kColumn, kStatRow});
    uikit::Label(line, "Label", label, uikit::TextStyle::Body, {0.0f, 0.5f}, Vector2::zero,
                 {150.0f, kStatRow})
        .fontSize = size::SmallText;
    // The track starts 10 past the 150-wide label and ends at 460, inside the 532-wide column.
    GameObject& track = uikit::Element(line, "Track", {0.0f, 0.5f}, {160.0f, 0.0f}, kBar);
    Backing(track, colour::PanelInset, kBar.y * 0.5f);
    GameObject& fill = uikit::Fill(track, "Fill");
    engine::Image& bar = Backing(fill, colour::Secondary, kBar.y * 0.5f);
    return bar;
}

void Details(GameObject& body, UI_BoatShop& shop) {
    GameObject& column = uikit::Element(body, "Details", {0.0f, 0.0f}, Vector2::zero,
                                        {kColumn, kBody.y - kListHeight - size::Gap});
    engine::Text& name = uikit::Label(column, "BoatName", "", uikit::TextStyle::Heading, {0.0f, 1.0f},
                                      Vector2::zero, {kColumn, 56.0f});
    name.alignment = engine::TextAlignment::MiddleLeft;
    auto& handling = column.AddComponent<UI_BoatHandling>();
    // The position in m_bars tells the bars apart, so keep this order in step with the labels when
    // adding or moving a row.
    handling.m_bars = {&StatBar(column, "Speed", 0), &StatBar(column, "Turning", 1),
                       &StatBar(column, "Spin", 2)};
    shop.m_handling = &handling;
    shop.m_boatName = &name;
}

// Looks like a button of the primary size but has no Button component, so it only tells that the
// boat is in use.
GameObject& CurrentMarker(GameObject& area) {
    GameObject& marker = uikit::Element(area, "Current", {0.5f, 0.5f}, Vector2::zero, size::PrimaryButton);
    Backing(marker, colour::Secondary, size::ButtonCornerRadius);
    engine::Text& check =
        uikit::Icon(marker, "Icon", uilook::icon::Check, size::ButtonText, colour::ButtonText);
    uikit::Place(check.gameObject(), {0.5f, 0.5f}, {-70.0f, 2.0f}, {size::ButtonText, size::ButtonText});
    uikit::Label(marker, "Label", "In use", uikit::TextStyle::OnRiver, {0.5f, 0.5f}, {24.0f, 2.0f},
                 {160.0f, size::PrimaryButton.y - 12.0f})
        .fontSize = size::ButtonText;
    return marker;
}

// A coin and the price on the face; the price flashes red when the player
// is short of coins.
ButtonBuy& BuyButton(GameObject& area) {
    engine::Button& button = uikit::PrimaryButton(area, "Button_Buy", "");
    // Covers -265 to -15 from the middle of a column that reaches 266 each way, while the ad
    // button covers 30 to 250, so the two can show together.
    uikit::Place(button.gameObject(), {0.5f, 0.5f}, {-140.0f, 0.0f}, {250.0f, size::PrimaryButton.y});
    GameObject& coin = uikit::Coin(button.gameObject(), "Coin", 48.0f);
    // The coin spans -92 to -44 and the price box -40 to 100, so a long price has to fit in 140
    // units.
    uikit::Place(coin, {0.5f, 0.5f}, {-68.0f, 2.0f}, {48.0f, 48.0f});
    engine::Text& price = uikit::Label(button.gameObject(), "Price", "0", uikit::TextStyle::Timer,
                                       {0.5f, 0.5f}, {30.0f, 2.0f}, {140.0f, size::PrimaryButton.y - 12.0f});
    price.fontSize = size::ButtonText;
    // The fade starts red and ends on the button text colour, so the price is left in that colour
    // after a flash.
    auto& flash = button.gameObject().AddComponent<ColorFadeEffect>();
    flash.m_graphics = {&price};
    flash.m_startColor = uilook::Hex(0xE8322B);
    flash.m_endColor = colour::ButtonText;
    flash.m_fadeTime = 0.6f;
    auto& buy = button.gameObject().AddComponent<ButtonBuy>();
    buy.m_textPrice = &price;
    buy.m_highlightPrice = &flash;
    return buy;
}

ButtonAdCurrency& AdButton(GameObject& area) {
    engine::Button& button = uikit::SecondaryButton(area, "Button_Ad", "+00", uilook::icon::Video);
    uikit::Place(button.gameObject(), {0.5f, 0.5f}, {140.0f, 0.0f}, {220.0f, size::SecondaryButton.y});
    auto& ad = button.gameObject().AddComponent<ButtonAdCurrency>();
    // The label is found by its name. If the button has no such child, m_textPrice stays unset.
    if (engine::Transform* label = button.transform().Find("Label")) {
        ad.m_textPrice = label->gameObject().GetComponent<engine::Text>();
    }
    return ad;
}

// The subscription holds a checked reference instead of the shop itself, so a click that comes
// after the shop is gone does nothing.
template <class Method>
void OnClick(engine::Button& button, UI_BoatShop& shop, Method method) {
    engine::Ref<UI_BoatShop> target = &shop;
    button.onClick.Subscribe([target, method] {
        if (target) {
            (target.Get()->*method)();
        }
    });
}

// Fills the right-hand column with what can be done with the selected boat. The marker and the
// equip button share the middle, so only one of them should show at a time, while buy and ad sit
// left and right of it.
void StateButtons(GameObject& body, UI_BoatShop& shop) {
    GameObject& area = uikit::Element(body, "State", {1.0f, 0.0f}, Vector2::zero,
                                      {kColumn, kBody.y - kListHeight - size::Gap});
    shop.m_current = &CurrentMarker(area);
    engine::Button& equip = uikit::PrimaryButton(area, "Button_Equip", "Use", uilook::icon::Check);
    OnClick(equip, shop, &UI_BoatShop::Use);
    shop.m_buttonEquip = &equip.gameObject();
    ButtonBuy& buy = BuyButton(area);
    // This works because ButtonBuy was added to the same object as its Button.
    OnClick(*buy.GetComponent<engine::Button>(), shop, &UI_BoatShop::Buy);
    shop.m_buttonBuy = &buy;
    shop.m_buttonAd = &AdButton(area);
    // All four start hidden, so nothing shows here until the shop picks the state of the selected
    // boat.
    for (GameObject* state : {shop.m_current.Get(), shop.m_buttonEquip.Get(), &buy.gameObject(),
                              &shop.m_buttonAd->gameObject()}) {
        state->SetActive(false);
    }
}

engine::Text& Coins(const uikit::PanelParts& panel) {
    uikit::CoinCounterParts pill = uikit::CoinCounter(panel.root, uikit::Backdrop::Panel);
    // The counter hangs on the panel and not on the body; half of the header's height less the
    // pill's 64 centres it in the header.
    uikit::Place(pill.root, {0.0f, 1.0f}, {size::Margin, -(size::HeaderHeight - 64.0f) * 0.5f},
                 {200.0f, 64.0f});
    return pill.amount;
}

// The frame's content must already carry an Animation, which is used here unchecked. Each clip is
// added under its own name, so the shop can play it by that name.
void Motion(PopupFrame& frame, UI_BoatShop& shop) {
    auto* animator = frame.content().GetComponent<engine::Animation>();
    shop.m_animator = animator;
    shop.m_appearClip = uimotion::PopupAppear();
    shop.m_disappearClip = uimotion::PopupDisappear();
    animator->AddClip(shop.m_appearClip, shop.m_appearClip->name());
    animator->AddClip(shop.m_disappearClip, shop.m_disappearClip->name());
}

}  // namespace

BoatShopParts BuildBoatShop() {
    GameObject& root = GameObject::Create("UI_BoatShop");
    root.SetActive(false);
    uikit::Canvas(root, kShopSortOrder);
    PopupFrame frame(root, "BoatShop", "Boats", colour::AccentBlue, kPanel);
    auto& shop = frame.popup().AddComponent<UI_BoatShop>();
    Motion(frame, shop);
    shop.m_boatItemPrefab = &BoatItemPrefab();
    // The stage is a child of the content, so its camera is off while the shop is closed.
    shop.m_modelStage = &ModelStage(frame.content(), kShopStageParking, kStageFieldOfView);
    List(frame.body(), shop);
    Details(frame.body(), shop);
    StateButtons(frame.body(), shop);
    engine::Text& coins = Coins(frame.panel());
    OnClick(uikit::CloseButton(frame.panel()), shop, &UI_BoatShop::Close);
    frame.content().SetActive(false);
    frame.Finish();
    root.SetActive(true);
    return {shop, coins};
}

// The model stands on a turntable tilted towards the player, above the label.
Button_OpenBoatShop& BoatShopButton(GameObject& hud) {
    engine::Button& boats = uikit::PrimaryButton(hud, "Button_OpenBoatShop", "Boats", uilook::icon::Cart);
    GameObject& button = boats.gameObject();
    uikit::Place(button, {1.0f, 0.0f}, {-size::Margin, size::Margin}, kShopButton);
    // Moves the icon and label down from where the kit put them, to free the upper part of the
    // taller button for the boat. A missing child is skipped.
    for (const char* part : {"Icon", "Label"}) {
        if (engine::Transform* child = button.transform().Find(part)) {
            engine::RectTransform::Of(child->gameObject()).anchoredPosition.y -= 42.0f;
        }
    }
    // This box hangs 6 below the top edge and is 90 high, which leaves the lower 54 of the
    // button's 150 for the icon and label.
    GameObject& place = uikit::Element(button, "BoatModel", {0.5f, 1.0f}, {0.0f, -6.0f}, {200.0f, 90.0f});
    engine::Camera& stage = ModelStage(button, kButtonStageParking, kStageFieldOfView);
    // The tilt and the turn are on separate nodes: the stand leans by 25 degrees and the turntable
    // turns inside it, so the boat spins about the leaning axis and the tilt stays the same.
    GameObject& stand = GameObject::Create("Stand", stage.transform());
    stand.transform().SetLocalRotation(engine::Quaternion::Euler(25.0f, 0.0f, 0.0f));
    GameObject& turntable = GameObject::Create("BoatParent", stand.transform());
    // Starts side on, turned a little towards the player.
    turntable.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 110.0f, 0.0f));
    auto& anchor = place.AddComponent<UiModelAnchor>();
    anchor.m_camera = &stage;
    anchor.m_node = stand.transform();
    anchor.m_modelWidth = 2.4f;
    auto& open = button.AddComponent<Button_OpenBoatShop>();
    open.m_boatParent = turntable.transform();
    open.m_modelStage = &stage;
    // Written out here because the OnClick helper above takes only a UI_BoatShop.
    boats.onClick.Subscribe([target = engine::Ref<Button_OpenBoatShop>(&open)] {
        if (target) {
            target.Get()->OpenBoatShop();
        }
    });
    return open;
}

}  // namespace content
