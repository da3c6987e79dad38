/*
 * Builds the leaderboard panel: two tabs side by side and, below them, a global and a friends list
 * that take up the same space. The lists do not hold rows yet; each gets the shared row and
 * separator prefabs, the parent for the copies and its scroll view, and UI_Leaderboard works with
 * those. UI_LeaderboardMaster holds both lists and both tab toggles, and a click on a tab only
 * calls its SetGlobal. A click on a row's ghost button goes to that row's UI_LeaderboardItem.
 */
#include "content/ui/LeaderboardPanel.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/Button_LoadGhost.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/save/ToggleButton.h"
#include "game/ui/LoadingIndicator.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;
using leaderboardlook::RowHeight;
using leaderboardlook::RowWidth;
using leaderboardlook::SeparatorHeight;

// Height of the strip kept free for the tabs; the lists get what remains of the panel's height.
constexpr float kTabHeight = uilook::size::TouchTarget;
constexpr float kRowText = 26.0f;
constexpr float kScoreWidth = 128.0f;
constexpr float kGhostWidth = 72.0f;
constexpr float kRowInset = 16.0f;
constexpr engine::Color kRowLight = uilook::Hex(0xFFFBF3);
constexpr engine::Color kRowDark = uilook::Hex(0xFAEFD9);
constexpr engine::Color kSeparatorDots = uilook::Hex(0x1E4D5C, 0.55f);

// Leaves raycastTarget at the Image's default, so callers switch it off themselves for faces that
// are only decoration.
engine::Image& Face(GameObject& object, const engine::Color& colour, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

// The ghost button: a teal play face while usable, a grey one while a ghost
// is being fetched.
Button_LoadGhost& GhostButton(GameObject& row, UI_LeaderboardItem& item) {
    GameObject& object =
        uikit::Element(row, "GhostButton", {1.0f, 0.5f}, {-6.0f, 0.0f}, {kGhostWidth, RowHeight - 10.0f});
    // Fully transparent, but it is what receives the click, so the touch area stays the same
    // whichever of the two faces is shown.
    auto& hit = Face(object, {1.0f, 1.0f, 1.0f, 0.0f}, 14.0f);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&hit);
    auto& ghost = object.AddComponent<Button_LoadGhost>();
    ghost.m_button = &button;
    // Captures `object` by reference, which is fine as the lambda is only called within this
    // function. The faces ignore touches and leave them to the clear image behind.
    const auto look = [&object](const char* name, const engine::Color& face) -> GameObject& {
        GameObject& content = uikit::Fill(object, name);
        Face(content, face, 14.0f).raycastTarget = false;
        uikit::Icon(content, "Icon", uilook::icon::Play, 24.0f, colour::ButtonText);
        return content;
    };
    ghost.m_contentEnabled = &look("Enabled", colour::Secondary);
    ghost.m_contentDisabled = &look("Disabled", colour::Disabled);
    // Held by the handler as a Ref, so a click after the row's item is gone does nothing.
    engine::Ref<UI_LeaderboardItem> owner = &item;
    button.onClick.Subscribe([owner] {
        if (owner) {
            owner->LoadGhost();
        }
    });
    return ghost;
}

// The builder behind LeaderboardRowPrefab. It places the row at offset zero, so whoever fills a
// list has to move each copy to its own height.
void BuildRow(GameObject& row) {
    uikit::Place(row, {0.5f, 1.0f}, Vector2::zero, {RowWidth, RowHeight});
    GameObject& background = uikit::Fill(row, "Background", 3.0f);
    engine::Image& bg = Face(background, kRowLight, 12.0f);
    bg.raycastTarget = false;
    auto& item = row.AddComponent<UI_LeaderboardItem>();
    // What is left for the name: 128 for the score, 72 for the ghost button and 16 on each side
    // come off, so RowWidth - 232.
    const float nameWidth = RowWidth - kScoreWidth - kGhostWidth - 2.0f * kRowInset;
    engine::Text& name = uikit::Label(row, "Name", "", uikit::TextStyle::Body, {0.0f, 0.5f},
                                      {kRowInset, 0.0f}, {nameWidth, RowHeight});
    name.alignment = engine::TextAlignment::MiddleLeft;
    // Keeps a long name on its one line; wrapped, it would need more than the row's height.
    name.wrap = false;
    name.fontSize = kRowText;
    // The offset of 72 + 12 = 84 clears the ghost button, which needs 72 plus its inset of 6. With
    // its own width the score reaches 84 + 128 = 212 from the right, inside the 232 withheld from
    // the name.
    engine::Text& score = uikit::Label(row, "Score", "", uikit::TextStyle::Number, {1.0f, 0.5f},
                                       {-kGhostWidth - 12.0f, 0.0f}, {kScoreWidth, RowHeight});
    score.alignment = engine::TextAlignment::MiddleRight;
    score.fontSize = kRowText;
    item.m_textName = &name;
    item.m_textScore = &score;
    item.m_textColorPlayer = colour::PanelText;
    // The item gets the background along with three colours for it, so a copy can be recoloured at
    // run time without touching its other parts.
    item.m_bg = &bg;
    item.m_bgColorLight = kRowLight;
    item.m_bgColorDark = kRowDark;
    item.m_bgColorPlayer = colour::Gold;
    item.m_buttonGhost = &GhostButton(row, item);
}

void BuildSeparator(GameObject& separator) {
    uikit::Place(separator, {0.5f, 1.0f}, Vector2::zero, {RowWidth, SeparatorHeight});
    // The separator is plain text, three bullets, and needs no image of its own.
    engine::Text& dots = uikit::Label(separator, "Dots", "\u2022  \u2022  \u2022", uikit::TextStyle::Body,
                                      {0.5f, 0.5f}, Vector2::zero, {RowWidth, SeparatorHeight});
    dots.color = kSeparatorDots;
}

// A scope tab: a filled teal face while its list is shown, a pale outline
// face while the other one is.
engine::Button& Tab(GameObject& parent, std::string name, std::string_view label, const char* icon, float x,
                    float width) {
    engine::Button& button = uikit::SecondaryButton(parent, std::move(name), label, icon);
    // The face is 12 lower than the strip, which leaves that much space between the tabs and the
    // list.
    uikit::Place(button.gameObject(), {0.0f, 1.0f}, {x, 0.0f}, {width, kTabHeight - 12.0f});
    return button;
}

// Only the off state has an object of its own: with "Off" hidden, the button's filled face is what
// shows.
ToggleButton& TabToggle(engine::Button& button) {
    GameObject& object = button.gameObject();
    auto& toggle = object.AddComponent<ToggleButton>();
    GameObject& off = uikit::Fill(object, "Off", 0.0f);
    // White at 0.55 opacity pales the teal face without hiding it, and it takes no touches, so the
    // button still gets the click while its tab is off.
    Face(off, uilook::Hex(0xFFFFFF, 0.55f), uilook::size::ButtonCornerRadius).raycastTarget = false;
    toggle.m_contentDisabled = &off;
    return toggle;
}

// Both lists are anchored to the panel's bottom at the same position, so only one of them should
// be visible at a time.
UI_Leaderboard& List(GameObject& panel, std::string name, const Vector2& size) {
    GameObject& object = uikit::Element(panel, std::move(name), {0.5f, 0.0f}, Vector2::zero, size);
    Face(object, colour::PanelInset, 18.0f);
    GameObject& viewport = uikit::Fill(object, "Viewport", 6.0f);
    // Starts with no height, as there are no rows yet; it has to grow with them for the list to
    // scroll.
    GameObject& content = uikit::Element(viewport, "Content", {0.5f, 1.0f}, Vector2::zero, {RowWidth, 0.0f});
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.SetViewport(&engine::RectTransform::Of(viewport));
    scroll.SetContent(&engine::RectTransform::Of(content));

    // Inside the rows' parent, so the hidden list's spinner never shows
    // over the other list.
    GameObject& loading =
        uikit::Element(content, "Loading", {0.5f, 1.0f}, {0.0f, -RowHeight}, {64.0f, 64.0f});
    // Sits on the parent of the spinner, which starts inactive, so the indicator itself stays
    // active and can show it.
    auto& indicator = loading.AddComponent<LoadingIndicator>();
    engine::Text& spinner =
        uikit::Icon(loading, "Spinner", "\uF110", 44.0f, colour::Secondary);  // circle-o-notch
    indicator.m_indicator = &spinner.gameObject();
    spinner.gameObject().SetActive(false);

    auto& list = object.AddComponent<UI_Leaderboard>();
    // Storing these addresses is sound because both prefabs are static objects that live until the
    // program ends.
    list.m_leaderboardItem = &LeaderboardRowPrefab();
    list.m_separatorItem = &LeaderboardSeparatorPrefab();
    list.m_listParent = &engine::RectTransform::Of(content);
    list.m_scrollRect = &scroll;
    return list;
}

// Among the friends list's rows, below the second: the way to follow
// someone, shown while the list is that short and hidden with the list.
GameObject& AddFriendHint(UI_Leaderboard& list) {
    // Needs List to have set m_listParent. As a child of the rows' parent the hint scrolls with
    // them, and it starts 12 below two full rows.
    GameObject& hint = uikit::Element(list.m_listParent->gameObject(), "AddFriend", {0.5f, 1.0f},
                                      {0.0f, -2.0f * RowHeight - 12.0f}, {RowWidth - 32.0f, 64.0f});
    engine::Text& icon = uikit::Icon(hint, "Icon", uilook::icon::AddUser, 30.0f, colour::Secondary);
    uikit::Place(icon.gameObject(), {0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 40.0f});
    // The width is the hint's RowWidth - 32 less the 64 taken by the icon and 16 at the right end,
    // so RowWidth - 112.
    engine::Text& text = uikit::Label(hint, "Text", "Add friends to race them", uikit::TextStyle::Body,
                                      {0.0f, 0.5f}, {64.0f, 0.0f}, {RowWidth - 112.0f, 64.0f});
    text.alignment = engine::TextAlignment::MiddleLeft;
    text.fontSize = 24.0f;
    text.color = colour::PanelTextSoft;
    return hint;
}

}  // namespace

// Made on the first call and shared by all lists; the static's initialisation runs once, even with
// calls from several threads.
const engine::Prefab& LeaderboardRowPrefab() {
    static const engine::Prefab prefab("UI_LeaderboardItem", BuildRow);
    return prefab;
}

const engine::Prefab& LeaderboardSeparatorPrefab() {
    static const engine::Prefab prefab("Separator", BuildSeparator);
    return prefab;
}

UI_LeaderboardMaster& BuildLeaderboardPanel(GameObject& parent, const Vector2& anchor,
                                            const Vector2& position, const Vector2& size) {
    GameObject& panel = uikit::Element(parent, "Leaderboard", anchor, position, size);
    auto& master = panel.AddComponent<UI_LeaderboardMaster>();
    // Two tabs and the gap between them make up exactly size.x.
    const float tabWidth = (size.x - uilook::size::Gap) * 0.5f;
    engine::Button& global = Tab(panel, "GlobalButton", "Global", uilook::icon::Trophy, 0.0f, tabWidth);
    engine::Button& friends =
        Tab(panel, "FriendsButton", "Friends", uilook::icon::Users, tabWidth + uilook::size::Gap, tabWidth);
    // The tab strip and the list together fill size.y, so the panel has to be higher than
    // kTabHeight.
    const Vector2 listSize{size.x, size.y - kTabHeight};
    master.m_lbGlobal = &List(panel, "GlobalList", listSize);
    UI_Leaderboard& friendsList = List(panel, "FriendsList", listSize);
    // Only the friends list gets the hint; in the global list this field keeps its default.
    friendsList.m_buttonAddFriend = &AddFriendHint(friendsList);
    master.m_lbFriends = &friendsList;
    // Both lists are still active at this point and no tab is chosen here; that is left to the
    // master.
    master.m_buttonGlobal = &TabToggle(global);
    master.m_buttonFriends = &TabToggle(friends);
    engine::Ref<UI_LeaderboardMaster> owner = &master;
    global.onClick.Subscribe([owner] {
        if (owner) {
            owner->SetGlobal(true);
        }
    });
    friends.onClick.Subscribe([owner] {
        if (owner) {
            owner->SetGlobal(false);
        }
    });
    return master;
}

}  // namespace content
