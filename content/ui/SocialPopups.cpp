/*
 * Builds the popups for entering a name, changing it, adding a friend and listing friends, and the
 * HUD button for friends. Each popup builder makes a PopupFrame, attaches the popup component,
 * hands it the widgets it will drive and calls Finish last. Input reaches the popup's methods
 * through Target, or opens another popup through a PopupOpenButton. The friends popup links to the
 * name change and add friend popups, so those two are built before it.
 */
#include "content/ui/SocialPopups.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/Button_AddFriend.h"
#include "game/leaderboard_ui/Button_Friends.h"
#include "game/leaderboard_ui/Popup_AddFriend.h"
#include "game/leaderboard_ui/Popup_ChangeName.h"
#include "game/leaderboard_ui/Popup_Friends.h"
#include "game/leaderboard_ui/Popup_InsertName.h"
#include "game/leaderboard_ui/UI_FriendItem.h"
#include "game/ui/LoadingIndicator.h"
#include "game/ui/PopupOpenButton.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;
namespace size = uilook::size;

// Taken from the popup class so that the field's limit and the popup's own can't drift apart.
constexpr int kLongestName = Popup_NameEntry::kLongestName;
// A username is the nick, "#" and four digits.
constexpr int kLongestUsername = kLongestName + 5;

constexpr Vector2 kEntryPanel{720.0f, 470.0f};
constexpr Vector2 kFriendsPanel{820.0f, 620.0f};
constexpr Vector2 kField{520.0f, size::TouchTarget};
constexpr Vector2 kHint{600.0f, 64.0f};
constexpr float kFieldTop = 8.0f;
// The hint starts 16 units below the field's bottom edge. The add friend popup's spinner uses the
// same top, so it appears in the hint's band.
constexpr float kHintTop = kFieldTop + size::TouchTarget + 16.0f;
constexpr float kFriendRow = 64.0f;
constexpr float kFriendRowWidth = 660.0f;
const char* const kPencil = "\uF040";
const char* const kSpinner = "\uF110";  // circle-o-notch

// Returns the image so that the caller can go on to set its lip or turn raycastTarget off, which a
// purely decorative face needs.
engine::Image& Face(GameObject& object, const engine::Color& colour, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

// Every hint gets the same place, so a popup should show one at a time; `shown` picks the one it
// starts with. The object is returned because most popup fields switch the whole hint on and off,
// and the callers that write its text fetch the Text from it.
GameObject& Hint(GameObject& body, std::string name, std::string_view text, const engine::Color& colour,
                 bool shown) {
    engine::Text& hint = uikit::Label(body, std::move(name), text, uikit::TextStyle::Body, {0.5f, 1.0f},
                                      {0.0f, -kHintTop}, kHint);
    hint.color = colour;
    hint.gameObject().SetActive(shown);
    return hint.gameObject();
}

// A popup action as a button or field target, safe once the popup is gone.
template <class PopupType, class Action>
auto Target(PopupType& popup, Action action) {
    // Both captures are copies, so the result can outlive this call. Action is its own template
    // parameter because a pointer to an inherited method has the base class's type, not
    // PopupType's.
    return [target = engine::Ref<PopupType>(&popup), action] {
        if (target) {
            (target.Get()->*action)();
        }
    };
}

// A cream well the player taps to type in; `keep` is its popup's change
// target, `end` its end-of-edit target.
template <class OnChange, class OnEnd>
engine::InputField& NameField(GameObject& body, int limit, OnChange keep, OnEnd end) {
    // Both callbacks are called without a check, so a popup with no use for one passes an empty
    // lambda, as the add friend popup does for `end`.
    GameObject& object = uikit::Element(body, "InputField", {0.5f, 1.0f}, {0.0f, -kFieldTop}, kField);
    Face(object, colour::PanelInset, 18.0f);
    auto& field = object.AddComponent<engine::InputField>();
    field.characterLimit = limit;
    field.caretColor = colour::PanelText;
    // 32 units narrower than the field and centred, which keeps the letters 16 units from either
    // end. The placeholder has the same box, so typed text takes its place without shifting.
    engine::Text& text = uikit::Label(object, "Text", "", uikit::TextStyle::Heading, {0.5f, 0.5f},
                                      Vector2::zero, kField - Vector2{32.0f, 0.0f});
    engine::Text& placeholder = uikit::Label(object, "Placeholder", "Tap Here", uikit::TextStyle::Body,
                                             {0.5f, 0.5f}, Vector2::zero, kField - Vector2{32.0f, 0.0f});
    placeholder.color = colour::PanelTextSoft;
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    // The events carry the new text, but the popup's targets take no arguments, so it is dropped
    // here.
    field.onValueChanged.Subscribe([keep](const std::string&) { keep(); });
    field.onEndEdit.Subscribe([end](const std::string&) { end(); });
    return field;
}

// The confirm button and its greyed twin in the same place; the greyed one
// shows until the first end of editing accepts the name.
template <class OnConfirm>
void ConfirmButtons(GameObject& body, Popup_NameEntry& popup, const Vector2& anchor, const Vector2& at,
                    OnConfirm confirm) {
    // Only this button gets the confirm handler; pressing the greyed twin does nothing. The popup
    // swaps the two through m_buttonPlay and m_buttonPlayDisabled, and the shared anchor, position
    // and size keep the swap from moving anything.
    engine::Button& usable = uikit::PrimaryButton(body, "Button_Confirm", "OK", uilook::icon::Check);
    uikit::Place(usable.gameObject(), anchor, at, size::PrimaryButton);
    usable.onClick.Subscribe(confirm);
    engine::Button& greyed = uikit::PrimaryButton(body, "Button_ConfirmDisabled", "OK", uilook::icon::Check);
    uikit::SetButtonKind(greyed, uikit::ButtonKind::Disabled);
    uikit::Place(greyed.gameObject(), anchor, at, size::PrimaryButton);
    popup.m_buttonPlay = &usable.gameObject();
    popup.m_buttonPlayDisabled = &greyed.gameObject();
    usable.gameObject().SetActive(false);
}

// The field and the hints both name popups show.
template <class PopupType>
void NameEntryBody(GameObject& body, PopupType& popup) {
    // Made a template so that Target holds a Ref to the concrete popup and binds its methods.
    popup.m_inputField = &NameField(body, kLongestName, Target(popup, &PopupType::OnValueChanged),
                                    Target(popup, &PopupType::OnEndEdit));
    popup.m_defaultNotification =
        &Hint(body, "DefaultNotification", "Pick a name of letters and digits", colour::PanelText, true);
    // The 3 is only wording, tied to no constant here, so a change to the shortest name must
    // change this text too.
    popup.m_tooShortNameNotification =
        &Hint(body, "TooShortNotification", "Your name needs at least 3 characters", colour::Primary, false);
    // This hint's words are not fixed, so it starts empty and the popup keeps the Text itself
    // rather than the object.
    GameObject& badWord = Hint(body, "BadWordText", "", colour::Primary, false);
    popup.m_badWordText = badWord.GetComponent<engine::Text>();
}

// This frame gets no close button, unlike the other popups here: the player is offered Confirm or
// Skip.
void BuildInsertName(GameObject& layer) {
    PopupFrame frame(layer, "Popup_InsertName", "YOUR NAME", colour::AccentTeal, kEntryPanel);
    auto& popup = frame.Attach<Popup_InsertName>();
    NameEntryBody(frame.body(), popup);
    // Half a button plus half a gap puts the two centres one button and one gap apart. With a
    // width of 200 and a gap of 20, for example, the centres lie at -110 and 110 and the inner
    // edges at -10 and 10.
    const float half = size::PrimaryButton.x * 0.5f + size::Gap * 0.5f;
    ConfirmButtons(frame.body(), popup, {0.5f, 0.0f}, {half, 8.0f},
                   Target(popup, &Popup_InsertName::Confirm));
    engine::Button& decline = uikit::SecondaryButton(frame.body(), "Button_Decline", "Skip");
    uikit::Place(decline.gameObject(), {0.5f, 0.0f}, {-half, 8.0f}, size::PrimaryButton);
    decline.onClick.Subscribe(Target(popup, &Popup_InsertName::Decline));
    frame.Finish();
}

// Returns the popup so that the friends popup's edit button can be pointed at it.
Popup_ChangeName& BuildChangeName(GameObject& layer) {
    PopupFrame frame(layer, "Popup_ChangeName", "CHANGE NAME", colour::AccentTeal, kEntryPanel);
    auto& popup = frame.Attach<Popup_ChangeName>();
    NameEntryBody(frame.body(), popup);
    // One hint more than the insert name popup has, in the same place as the others and hidden at
    // first.
    popup.m_errorNotification = &Hint(frame.body(), "ErrorNotification",
                                      "That name didn't work, try another!", colour::Primary, false);
    ConfirmButtons(frame.body(), popup, {0.5f, 0.0f}, {0.0f, 8.0f},
                   Target(popup, &Popup_ChangeName::Confirm));
    uikit::CloseButton(frame.panel());
    frame.Finish();
    return popup;
}

// Fills the object the prefab hands over with one friend's row. The texts start empty, and
// UI_FriendItem holds them to be filled in.
void BuildFriendRow(GameObject& row) {
    uikit::Place(row, {0.5f, 1.0f}, Vector2::zero, {kFriendRowWidth, kFriendRow});
    // Inset by 3 on each side, so rows stacked edge to edge show a gap of 6 between their faces.
    GameObject& background = uikit::Fill(row, "Background", 3.0f);
    Face(background, uilook::Hex(0xFFFBF3), 12.0f).raycastTarget = false;
    auto& item = row.AddComponent<UI_FriendItem>();
    engine::Text& name = uikit::Label(row, "Name", "", uikit::TextStyle::Heading, {0.0f, 0.5f}, {24.0f, 0.0f},
                                      {kFriendRowWidth - 200.0f, kFriendRow});
    name.fontSize = size::BodyText;
    // Names start at the left edge and discriminators end at the right one, so the discriminators
    // line up whatever the names' lengths.
    name.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& disc = uikit::Label(row, "Discriminator", "", uikit::TextStyle::Number, {1.0f, 0.5f},
                                      {-24.0f, 0.0f}, {160.0f, kFriendRow});
    disc.fontSize = size::BodyText;
    disc.color = colour::PanelTextSoft;
    disc.alignment = engine::TextAlignment::MiddleRight;
    item.m_textName = &name;
    item.m_textDiscriminator = &disc;
}

// The popup keeps a pointer to this prefab, so it must outlast the popup; a function's static
// lives until the program ends.
const engine::Prefab& FriendRowPrefab() {
    static const engine::Prefab prefab("UI_FriendItem", BuildFriendRow);
    return prefab;
}

// The own nick and discriminator, with the way to the name change beside
// them: the longest nick on one line, and "Insert Name", which a player
// without a name sees where the discriminator goes, clear of the button.
void OwnName(GameObject& body, Popup_Friends& friends, Popup_ChangeName& change) {
    constexpr float kNickWidth = 300.0f;
    constexpr float kDiscriminatorLeft = kNickWidth + 12.0f;
    GameObject& line = uikit::Element(body, "OwnName", {0.5f, 1.0f}, Vector2::zero, {kFriendRowWidth, 92.0f});
    engine::Text& nick = uikit::Label(line, "PlayerName", "", uikit::TextStyle::Heading, {0.0f, 0.5f},
                                      Vector2::zero, {kNickWidth, 92.0f});
    // The nick ends at 300 and the discriminator starts at 312, so aligned towards each other they
    // read as one username however short the nick is.
    nick.alignment = engine::TextAlignment::MiddleRight;
    nick.fontSize = size::ButtonText;
    // The width is what the row has left: 660 - 312 - 16, less the edit button.
    engine::Text& disc = uikit::Label(
        line, "PlayerDiscriminator", "", uikit::TextStyle::Number, {0.0f, 0.5f}, {kDiscriminatorLeft, 0.0f},
        {kFriendRowWidth - kDiscriminatorLeft - size::IconButton - 16.0f, 92.0f});
    disc.fontSize = size::ButtonText;
    disc.color = colour::PanelTextSoft;
    disc.alignment = engine::TextAlignment::MiddleLeft;
    disc.wrap = false;
    engine::Button& edit = uikit::IconButton(line, "Button_ChangeName", kPencil);
    uikit::Place(edit.gameObject(), {1.0f, 0.5f}, Vector2::zero, {size::IconButton, size::IconButton});
    edit.gameObject().AddComponent<PopupOpenButton>().m_popup = &change;
    friends.m_textPlayerName = &nick;
    friends.m_textPlayerDiscriminator = &disc;
}

void FriendList(GameObject& body, Popup_Friends& friends) {
    // What remains of the panel after its padding, header, the 92 of the own name line, the Add
    // button and two gaps. The list starts half a gap below the name line, which leaves one and a
    // half gaps, less the button's 8 units of lift, above the button.
    const float height =
        kFriendsPanel.y - 64.0f - size::HeaderHeight - 92.0f - size::PrimaryButton.y - 2.0f * size::Gap;
    // The 12 extra units make up for the viewport's inset of 6 on both sides, so a row fits the
    // viewport's width exactly.
    GameObject& object = uikit::Element(body, "FriendList", {0.5f, 1.0f}, {0.0f, -(92.0f + size::Gap * 0.5f)},
                                        {kFriendRowWidth + 12.0f, height});
    Face(object, colour::PanelInset, 18.0f);
    GameObject& viewport = uikit::Fill(object, "Viewport", 6.0f);
    // Starts with no height because it has no rows; hung from the top, it extends downwards as it
    // grows.
    GameObject& content =
        uikit::Element(viewport, "Content", {0.5f, 1.0f}, Vector2::zero, {kFriendRowWidth, 0.0f});
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.SetViewport(&engine::RectTransform::Of(viewport));
    scroll.SetContent(&engine::RectTransform::Of(content));
    // The popup gets both what to copy and where to put the copies.
    friends.m_friendItemPrefab = &FriendRowPrefab();
    friends.m_friendListParent = &engine::RectTransform::Of(content);
}

void BuildFriends(GameObject& layer, Popup_ChangeName& change, Popup_AddFriend& add,
                  const std::function<void()>& closed) {
    PopupFrame frame(layer, "Popup_Friends", "FRIENDS", colour::AccentPurple, kFriendsPanel);
    auto& popup = frame.Attach<Popup_Friends>();
    OwnName(frame.body(), popup, change);
    FriendList(frame.body(), popup);
    engine::Button& open =
        uikit::PrimaryButton(frame.body(), "Button_OpenAddFriend", "Add", uilook::icon::AddUser);
    uikit::Place(open.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, size::PrimaryButton);
    open.gameObject().AddComponent<PopupOpenButton>().m_popup = &add;
    // `closed` is tied to this button's click, not to other ways the popup may go away. Calling an
    // empty std::function throws, so the caller must pass a real one.
    uikit::CloseButton(frame.panel()).onClick.Subscribe(closed);
    frame.Finish();
}

// A button's look for a component that swaps looks: a rounded face over a
// darker lip, not taking taps itself.
GameObject& ButtonLook(GameObject& button, const char* name, const engine::Color& face,
                       const engine::Color& lip) {
    GameObject& look = uikit::Fill(button, name);
    engine::Image& image = Face(look, face, size::ButtonCornerRadius);
    // Taps have to reach the button's own face beneath, which stays in place while the looks are
    // swapped.
    image.raycastTarget = false;
    image.shadowColor = lip;
    // With no softness, the shadow is a hard copy of the face moved down by the lip's height, and
    // that is the lip.
    image.shadowOffset = {0.0f, -size::Lip};
    image.shadowSoftness = 0.0f;
    return look;
}

// The label is a child of the look, so switching a look switches its label along with it.
GameObject& SendLook(GameObject& button, const char* name, const engine::Color& face,
                     const engine::Color& lip) {
    GameObject& look = ButtonLook(button, name, face, lip);
    uikit::Label(look, "Label", "Send", uikit::TextStyle::OnRiver, {0.5f, 0.5f}, Vector2::zero,
                 size::PrimaryButton);
    return look;
}

void SendButton(GameObject& body, Popup_AddFriend& popup) {
    GameObject& object =
        uikit::Element(body, "Button_AddFriend", {0.5f, 0.0f}, {0.0f, 8.0f}, size::PrimaryButton);
    // Fully transparent, this face is there to catch taps and be the button's target graphic; what
    // the player sees is the two looks, which take no taps.
    auto& hit = Face(object, {1.0f, 1.0f, 1.0f, 0.0f}, size::ButtonCornerRadius);
    object.AddComponent<engine::Button>().SetTargetGraphic(&hit);
    auto& send = object.AddComponent<Button_AddFriend>();
    send.m_contentEnabled = &SendLook(object, "Enabled", colour::Primary, colour::PrimaryLip);
    send.m_contentDisabled = &SendLook(object, "Disabled", colour::Disabled, colour::DisabledLip);
    popup.m_buttonAddFriend = &send;
}

// The indicator sits on the holder and the glyph on a child, so hiding the glyph doesn't switch
// off the component that has to show it again.
void Spinner(GameObject& body, Popup_AddFriend& popup) {
    GameObject& loading = uikit::Element(body, "Loading", {0.5f, 1.0f}, {0.0f, -kHintTop}, {64.0f, 64.0f});
    auto& indicator = loading.AddComponent<LoadingIndicator>();
    engine::Text& spinner = uikit::Icon(loading, "Spinner", kSpinner, 44.0f, colour::Secondary);
    indicator.m_indicator = &spinner.gameObject();
    spinner.gameObject().SetActive(false);
    popup.m_loadingIndicator = &indicator;
}

Popup_AddFriend& BuildAddFriend(GameObject& layer) {
    PopupFrame frame(layer, "Popup_AddFriend", "ADD FRIEND", colour::AccentPurple, kEntryPanel);
    auto& popup = frame.Attach<Popup_AddFriend>();
    // The limit is five longer than for a nick, to fit "#" and the digits. The end of editing does
    // nothing, which leaves sending to the Send button.
    popup.m_inputField =
        &NameField(frame.body(), kLongestUsername, Target(popup, &Popup_AddFriend::OnValueChanged), [] {});
    // Shown from the start but empty, until the popup writes to it.
    popup.m_description =
        Hint(frame.body(), "Description", "", colour::PanelText, true).GetComponent<engine::Text>();
    Spinner(frame.body(), popup);
    SendButton(frame.body(), popup);
    uikit::CloseButton(frame.panel());
    frame.Finish();
    return popup;
}

// Each look has an icon of its own because the glyph's colour differs between them.
GameObject& FriendsLook(GameObject& button, const char* name, const engine::Color& face,
                        const engine::Color& lip, const engine::Color& glyph) {
    GameObject& look = ButtonLook(button, name, face, lip);
    uikit::Icon(look, "Icon", uilook::icon::Users, size::IconButton * 0.46f, glyph);
    return look;
}

// Hung from the button's top right corner and pushed 14 units out both ways, so it overlaps the
// corner. A radius of 16 on a height of 32 rounds its ends fully. It stays hidden until switched
// on through m_friendsBadge.
GameObject& NewBadge(GameObject& button) {
    GameObject& badge = uikit::Element(button, "Badge", {1.0f, 1.0f}, {14.0f, 14.0f}, {64.0f, 32.0f});
    engine::Image& back = Face(badge, colour::Primary, 16.0f);
    back.raycastTarget = false;
    engine::Text& label = uikit::Label(badge, "Label", "NEW", uikit::TextStyle::OnRiver, {0.5f, 0.5f},
                                       Vector2::zero, {64.0f, 32.0f});
    label.fontSize = size::SmallText * 0.8f;
    badge.SetActive(false);
    return badge;
}

}  // namespace

void BuildFriendsButton(GameObject& hud) {
    // The offset leaves the corner free for a control one touch target wide, with a margin on
    // either side of it.
    GameObject& object = uikit::Element(hud, "Button_Friends", {1.0f, 1.0f},
                                        {-(size::Margin * 2.0f + size::TouchTarget), -size::Margin},
                                        {size::IconButton, size::IconButton});
    auto& hit = Face(object, {1.0f, 1.0f, 1.0f, 0.0f}, size::ButtonCornerRadius);
    object.AddComponent<engine::Button>().SetTargetGraphic(&hit);
    auto& friends = object.AddComponent<Button_Friends>();
    friends.m_contentEnabled =
        &FriendsLook(object, "Enabled", colour::Secondary, colour::SecondaryLip, colour::ButtonText);
    friends.m_contentDisabled =
        &FriendsLook(object, "Disabled", colour::Disabled, colour::DisabledLip, colour::DisabledText);
    friends.m_friendsBadge = &NewBadge(object);
}

// The insert name popup stands alone, so its place in the order is free. The next two must exist
// before BuildFriends, which stores their addresses in its open buttons.
void BuildSocialPopups(GameObject& layer, const std::function<void()>& friendsClosed) {
    BuildInsertName(layer);
    Popup_ChangeName& change = BuildChangeName(layer);
    Popup_AddFriend& add = BuildAddFriend(layer);
    BuildFriends(layer, change, add, friendsClosed);
}

}  // namespace content
