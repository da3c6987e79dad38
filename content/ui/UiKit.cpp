/*
 * Supplies the building blocks of the game's UI: placed objects, canvases, panels, labels, buttons
 * and coins in one look. Nearly everything goes through Element, which creates a child and
 * positions it with Place, and then gets its image, text or button component. Builders apply a
 * default style, position and size, and callers change these on the returned object afterwards.
 * Buttons are finished by SetButtonKind, which can be called again later to switch a button
 * between its kinds.
 */
#include "content/ui/UiKit.h"

#include <algorithm>

#include "content/ui/UiMotion.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/ButtonAudio.h"
#include "game/ui/PopupCloseButton.h"
#include "game/ui/PopupManager.h"

namespace content::uikit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;
namespace size = uilook::size;

// The sound the audio manager plays for every button press.
constexpr const char* kClickSound = "ButtonClick";

// The lip is the colour of the hard shadow under the button's face, and of its text's shadow as
// well.
struct ButtonColours {
    Color face;
    Color lip;
    Color text;
};

// Disabled leaves the switch and takes the return below, which also covers a value outside the
// enum.
ButtonColours ColoursOf(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary:
            return {colour::Primary, colour::PrimaryLip, colour::ButtonText};
        case ButtonKind::Secondary:
            return {colour::Secondary, colour::SecondaryLip, colour::ButtonText};
        case ButtonKind::Disabled:
            break;
    }
    return {colour::Disabled, colour::DisabledLip, colour::DisabledText};
}

// A radius of half the side turns a square object into a circle. The image keeps its default
// raycastTarget, so decorative callers turn that off themselves.
engine::Image& Rounded(GameObject& object, const Color& colour, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

// A disc filling `parent` less `inset` (a fraction of its size) each side.
engine::Image& Disc(GameObject& parent, std::string name, float diameter, float inset, const Color& colour) {
    // The inset is taken off both sides: a diameter of 100 with an inset of 0.09 gives a disc of
    // 82.
    const float own = diameter * (1.0f - 2.0f * inset);
    GameObject& disc = Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, {own, own});
    engine::Image& image = Rounded(disc, colour, own * 0.5f);
    image.raycastTarget = false;
    return image;
}

// Gives a button its press feedback. The Animation is added first because ButtonAnimation is
// handed a pointer to it, and it does not play by itself, so the button stays still until pressed.
void Press(GameObject& object, engine::Button& button) {
    auto& animation = object.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    auto& press = object.AddComponent<ButtonAnimation>();
    press.SetClips(&animation, uimotion::ButtonDown(), uimotion::ButtonUp());
    object.AddComponent<ButtonAudio>().m_downAudio.Clip = kClickSound;
    button.pressedTint = {0.94f, 0.94f, 0.94f, 1.0f};
    button.disabledTint = {1.0f, 1.0f, 1.0f, 1.0f};  // the Disabled kind greys it instead
}

// The width of one line of text in canvas units, laid out at the reference
// scale (one pixel per unit).
float LineWidth(engine::Font& font, std::string_view text, float fontSize) {
    engine::TextLayout layout;
    // The font size is cut to a whole number for the layout, so a fractional size is measured as
    // the next smaller one.
    layout.Build(
        font, text,
        {static_cast<int>(fontSize), 1e6f, fontSize * 2.0f, engine::TextAlignment::MiddleLeft, false, false});
    return layout.width();
}

// The label of a text button, with the icon before it; the two are centred
// together.
void ButtonContent(GameObject& button, std::string_view label, const char* icon, const Color& colour) {
    // Reads the button's size as it is now, so the button must be placed before this runs.
    // Resizing it later does not lay the label out again.
    const Vector2 box = engine::RectTransform::Of(button).sizeDelta;
    const float gap = 14.0f;
    const float iconRoom = icon != nullptr ? size::ButtonText + gap : 0.0f;
    // The label gets its measured width, capped so that 32 units of the button stay free in all.
    // For a text size of 30, an icon and a label of 100, the icon takes 30 + 14 = 44 and the row
    // starts at -72. The icon is then centred at -57 and the label at 22, ending at 72.
    const float labelWidth =
        std::min(LineWidth(uilook::Fonts::Heading(), label, size::ButtonText), box.x - 32.0f - iconRoom);
    const float start = -(iconRoom + labelWidth) * 0.5f;
    if (icon != nullptr) {
        engine::Text& glyph = Icon(button, "Icon", icon, size::ButtonText, colour);
        Place(glyph.gameObject(), {0.5f, 0.5f}, {start + size::ButtonText * 0.5f, 2.0f},
              {size::ButtonText, size::ButtonText});
    }
    // The box is 8 units wider than the text measured, which leaves some slack against wrapping.
    engine::Text& text =
        Label(button, "Label", label, TextStyle::OnRiver, {0.5f, 0.5f},
              {start + iconRoom + labelWidth * 0.5f, 2.0f}, {labelWidth + 8.0f, box.y - 12.0f});
    text.fontSize = size::ButtonText;
    text.color = colour;
    text.shadowOffset = {0.0f, -2.0f};
}

engine::Button& TextButton(GameObject& parent, std::string name, std::string_view label, const char* icon,
                           ButtonKind kind, const Vector2& buttonSize) {
    GameObject& object = Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, buttonSize);
    Rounded(object, colour::Primary, size::ButtonCornerRadius);
    auto& button = object.AddComponent<engine::Button>();
    ButtonContent(object, label, icon, colour::ButtonText);
    Press(object, button);
    // Has to follow the image and the texts, since it recolours what exists at that moment. The
    // colours passed in above are overwritten here.
    SetButtonKind(button, kind);
    return button;
}

}  // namespace

// Anchors and pivot share one point, so the position is the distance from that point of the parent
// to the same point of the object. Anchor {1, 1} with position {22, 22} puts the top right corner
// 22 units outside the parent's. Because the anchors coincide, sizeDelta is the real size; an
// object made by Fill stops stretching once it is passed here.
engine::RectTransform& Place(GameObject& object, const Vector2& anchor, const Vector2& position,
                             const Vector2& size) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

GameObject& Element(GameObject& parent, std::string name, const Vector2& anchor, const Vector2& position,
                    const Vector2& size) {
    GameObject& object = GameObject::Create(std::move(name), parent.transform());
    Place(object, anchor, position, size);
    return object;
}

GameObject& Fill(GameObject& parent, std::string name, float inset) {
    GameObject& object = GameObject::Create(std::move(name), parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.StretchToParent();
    // On a stretched rect sizeDelta is the difference from the parent's size, so an inset of 32
    // makes it 64 smaller each way, 32 per side.
    rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return object;
}

GameObject& Canvas(GameObject& root, int sortOrder) {
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = size::Reference;
    canvas.screenMatch = engine::Canvas::ScreenMatch::Expand;
    canvas.SetSortOrder(sortOrder);
    // One event system serves all canvases, so it is made just when none is current. It has no
    // parent and so does not belong to this canvas's root.
    if (engine::EventSystem::current() == nullptr) {
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    return root;
}

GameObject& PopupLayer(GameObject& root, int sortOrder) {
    Canvas(root, sortOrder);
    root.AddComponent<PopupManager>();
    return root;
}

GameObject& Scrim(GameObject& parent) {
    GameObject& scrim = Fill(parent, "Scrim");
    // The group lets the whole scrim be faded through one alpha.
    scrim.AddComponent<engine::CanvasGroup>();
    scrim.AddComponent<engine::Image>().color = colour::Scrim;
    return scrim;
}

// Builds the card, its coloured header band and the body below it. Content goes into the returned
// body; the root is for what belongs to the frame, such as the close button.
PanelParts Panel(GameObject& parent, std::string_view title, const Color& accent, const Vector2& panelSize) {
    GameObject& root = Element(parent, "Panel", {0.5f, 0.5f}, Vector2::zero, panelSize);
    root.AddComponent<engine::CanvasGroup>();
    engine::Image& face = Rounded(root, colour::Panel, size::CornerRadius);
    face.shadowColor = colour::Shadow;
    face.shadowOffset = {0.0f, -10.0f};
    face.shadowSoftness = 44.0f;

    GameObject& header =
        Element(root, "Header", {0.5f, 1.0f}, Vector2::zero, {panelSize.x, size::HeaderHeight});
    Rounded(header, accent, size::CornerRadius).raycastTarget = false;
    // Squares the band's lower corners off where it meets the cream.
    GameObject& base =
        Element(header, "HeaderBase", {0.5f, 0.0f}, Vector2::zero, {panelSize.x, size::CornerRadius});
    Rounded(base, accent, 0.0f).raycastTarget = false;
    // Leaves the width of an icon button free at both ends, which keeps the title centred as well
    // as clear of the corner.
    engine::Text& heading = Label(header, "Title", title, TextStyle::Title, {0.5f, 0.5f}, {0.0f, 2.0f},
                                  {panelSize.x - 2.0f * size::IconButton, size::HeaderHeight});

    GameObject& body = Fill(root, "Body", 32.0f);
    engine::RectTransform& bodyRect = engine::RectTransform::Of(body);
    // Fill inset the body by 32 all round; now the header's height comes off too, and half of it
    // moves the centre down. With a panel of 440 and a header of 80, the body is 440 - 64 - 80 =
    // 296 high, starting 112 below the top and ending 32 above the bottom.
    bodyRect.sizeDelta.y -= size::HeaderHeight;
    bodyRect.anchoredPosition.y = -size::HeaderHeight * 0.5f;
    return {root, body, heading};
}

// Style runs last and sets font, size, colour and shadow, so a caller's own values must be set on
// the returned text.
engine::Text& Label(GameObject& parent, std::string name, std::string_view text, TextStyle style,
                    const Vector2& anchor, const Vector2& position, const Vector2& size) {
    GameObject& object = Element(parent, std::move(name), anchor, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.alignment = engine::TextAlignment::MiddleCenter;
    label.raycastTarget = false;
    Style(label, style);
    return label;
}

// Restyling a text replaces earlier changes to its font, size, colour and shadow, but leaves
// alignment alone. Styles drawn over the game get the light colour with a shadow; the others get
// panel colours and a fully transparent shadow.
void Style(engine::Text& text, TextStyle style) {
    const bool overGame =
        style == TextStyle::Title || style == TextStyle::Timer || style == TextStyle::OnRiver;
    text.SetFont(style == TextStyle::Body ? uilook::Fonts::Body() : uilook::Fonts::Heading());
    // Digits of equal width keep a changing number from shifting sideways.
    text.tabularDigits = style == TextStyle::Number || style == TextStyle::Timer;
    text.color = overGame ? colour::OnRiver : colour::PanelText;
    text.shadowColor = overGame ? colour::OnRiverShadow : Color{0.0f, 0.0f, 0.0f, 0.0f};
    text.shadowOffset = {0.0f, -3.0f};
    switch (style) {
        case TextStyle::Heading:
        case TextStyle::Title:
            text.fontSize = size::HeadingText;
            break;
        case TextStyle::Body:
            text.fontSize = size::BodyText;
            break;
        case TextStyle::Number:
        case TextStyle::OnRiver:
            text.fontSize = size::ButtonText;
            break;
        case TextStyle::Timer:
            text.fontSize = 56.0f;
            break;
    }
}

engine::Text& Icon(GameObject& parent, std::string name, const char* glyph, float size, const Color& colour) {
    GameObject& object = Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, {size, size});
    auto& text = object.AddComponent<engine::Text>();
    text.SetFont(uilook::Fonts::Icons());
    text.SetText(glyph);
    text.fontSize = size;
    text.alignment = engine::TextAlignment::MiddleCenter;
    // Without wrapping, a glyph wider than its square box still stays on its one line.
    text.wrap = false;
    text.color = colour;
    text.raycastTarget = false;
    return text;
}

engine::Button& PrimaryButton(GameObject& parent, std::string name, std::string_view label,
                              const char* icon) {
    return TextButton(parent, std::move(name), label, icon, ButtonKind::Primary, size::PrimaryButton);
}

engine::Button& SecondaryButton(GameObject& parent, std::string name, std::string_view label,
                                const char* icon) {
    return TextButton(parent, std::move(name), label, icon, ButtonKind::Secondary, size::SecondaryButton);
}

engine::Button& IconButton(GameObject& parent, std::string name, const char* icon, ButtonKind kind) {
    GameObject& object =
        Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, {size::IconButton, size::IconButton});
    Rounded(object, colour::Secondary, size::ButtonCornerRadius);
    auto& button = object.AddComponent<engine::Button>();
    Icon(object, "Icon", icon, size::IconButton * 0.46f, colour::ButtonText);
    Press(object, button);
    SetButtonKind(button, kind);
    return button;
}

// Recolours the face and the texts and sets whether the button reacts, so look and behaviour
// change together. It overwrites any text colour set by hand, which then has to be set again after
// each call.
void SetButtonKind(engine::Button& button, ButtonKind kind) {
    const ButtonColours colours = ColoursOf(kind);
    if (auto* face = button.gameObject().GetComponent<engine::Image>()) {
        face->color = colours.face;
        face->shadowColor = colours.lip;
        // An offset shadow without softness reads as a solid edge below the face.
        face->shadowOffset = {0.0f, -size::Lip};
        face->shadowSoftness = 0.0f;
    }
    // The true argument includes texts on inactive children, so they have the right colours when
    // shown later.
    for (engine::Text* text : button.gameObject().GetComponentsInChildren<engine::Text>(true)) {
        text->color = colours.text;
        text->shadowColor = kind == ButtonKind::Disabled ? Color{0.0f, 0.0f, 0.0f, 0.0f} : colours.lip;
    }
    button.SetInteractable(kind != ButtonKind::Disabled);
}

engine::Button& CloseButton(const PanelParts& panel) {
    engine::Button& button = IconButton(panel.root, "CloseButton", uilook::icon::Close, ButtonKind::Primary);
    // Enlarges the button to the touch target and lets it stick out 22 units beyond the panel's
    // top right corner.
    Place(button.gameObject(), {1.0f, 1.0f}, {22.0f, 22.0f}, {size::TouchTarget, size::TouchTarget});
    // The image is used without a null check because IconButton has just added it.
    button.gameObject().GetComponent<engine::Image>()->cornerRadius = size::TouchTarget * 0.5f;  // round
    button.gameObject().AddComponent<PopupCloseButton>();
    return button;
}

// Stacks discs, each covering the middle of the one before. At a diameter of 100 the face is 82,
// the ring 52 and the centre 42, which leaves a ring 5 units wide. The glint is then moved up and
// left and resized to 20.
GameObject& Coin(GameObject& parent, std::string name, float diameter) {
    GameObject& coin = Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, {diameter, diameter});
    engine::Image& rim = Rounded(coin, colour::GoldRim, diameter * 0.5f);
    rim.raycastTarget = false;
    rim.shadowColor = uilook::Hex(0xB0600C);  // the coin's edge, seen from a little above
    rim.shadowOffset = {0.0f, -diameter * 0.07f};
    Disc(coin, "Face", diameter, 0.09f, colour::Gold);
    Disc(coin, "Ring", diameter, 0.24f, uilook::Hex(0xF0A92A));
    Disc(coin, "Centre", diameter, 0.29f, colour::Gold);
    engine::Image& glint = Disc(coin, "Glint", diameter, 0.38f, uilook::Hex(0xFFFFFF, 0.85f));
    glint.softness = diameter * 0.08f;
    Place(glint.gameObject(), {0.5f, 0.5f}, {-diameter * 0.17f, diameter * 0.17f},
          {diameter * 0.2f, diameter * 0.2f});
    return coin;
}

// A pill with a coin at the left and the amount at the right. The backdrop picks the pill's colour
// and a text style that stays readable on it.
CoinCounterParts CoinCounter(GameObject& parent, Backdrop backdrop, std::string name) {
    const Vector2 pill{200.0f, 64.0f};
    const bool overGame = backdrop == Backdrop::Game;
    GameObject& root = Element(parent, std::move(name), {0.5f, 0.5f}, Vector2::zero, pill);
    Rounded(root, overGame ? colour::HudBadge : colour::PanelInset, pill.y * 0.5f).raycastTarget = false;
    GameObject& coin = Coin(root, "Coin", 52.0f);
    Place(coin, {0.0f, 0.5f}, {8.0f, 0.0f}, {52.0f, 52.0f});
    engine::Text& amount = Label(root, "Amount", "0", overGame ? TextStyle::Timer : TextStyle::Number,
                                 {1.0f, 0.5f}, {-22.0f, 2.0f}, {pill.x - 80.0f, pill.y});
    // Both possible styles have equal-width digits, but Timer is larger, so the size is set to the
    // same value for either backdrop. Right alignment keeps the last digit in place while the
    // number grows towards the coin.
    amount.fontSize = size::ButtonText;
    amount.alignment = engine::TextAlignment::MiddleRight;
    return {root, amount};
}

}  // namespace content::uikit
