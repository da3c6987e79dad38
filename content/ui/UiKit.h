#pragma once

#include <string>
#include <string_view>

#include "content/ui/UiLook.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// Builders of the game's screens: each makes an object hierarchy from the
// engine's UI components and the game's button components, in the shared
// look (UiLook.h), so every popup looks and moves alike and no screen
// repeats panel code. Sizes are canvas units at the 1280x720 reference.
//
// A screen in four steps:
//
//   GameObject& layer = uikit::PopupLayer(root);            // canvas + PopupManager
//   PopupFrame frame(layer, "Popup_Pause", "Paused", uilook::colour::AccentTeal, {640, 420});
//   uikit::Label(frame.body(), "Hint", "Take a breath.", uikit::TextStyle::Body, {0.5f, 1}, {0, 0}, {560,
//   60}); engine::Button& resume = uikit::PrimaryButton(frame.body(), "Resume", "Resume",
//   uilook::icon::Play); uikit::Place(resume.gameObject(), {0.5f, 0}, {0, 0}, uilook::size::PrimaryButton);
//   auto& popup = frame.Attach<Popup_Pause>();              // then set its own fields
//   frame.Finish();
//
// Object names are what scripts tap by (`Popup_Pause/Button=Resume`), so a
// builder takes the name of what it makes; a button also answers to its
// label through the Button component's type name.
namespace content::uikit {

enum class ButtonKind { Primary, Secondary, Disabled };

enum class TextStyle {
    Heading,  // Comfortaa Bold, dark teal: a title on a panel
    Title,    // Comfortaa Bold, white with a shadow: in a header band
    Body,     // DejaVu Sans, dark teal: sentences and lists
    Number,   // Comfortaa Bold, tabular digits, dark teal: scores, counts
    Timer,    // Comfortaa Bold, tabular digits, white with a shadow: race times
    OnRiver,  // Comfortaa Bold, white with a shadow: any text over the game
};

// The object's RectTransform placed at `anchor` of its parent (0..1 each
// way, which is also its pivot), moved by `position` and sized `size`.
engine::RectTransform& Place(engine::GameObject& object, const engine::Vector2& anchor,
                             const engine::Vector2& position, const engine::Vector2& size);
// A new child placed as Place says.
engine::GameObject& Element(engine::GameObject& parent, std::string name, const engine::Vector2& anchor,
                            const engine::Vector2& position, const engine::Vector2& size);
// A new child covering its parent less `inset` on every side.
engine::GameObject& Fill(engine::GameObject& parent, std::string name, float inset = 0.0f);

// Makes `root` a canvas of the kit, drawn at `sortOrder` (higher on top),
// with the whole reference area on every screen (Canvas::ScreenMatch::Expand);
// makes the scene's EventSystem if there is none.
engine::GameObject& Canvas(engine::GameObject& root, int sortOrder);
// A canvas with a PopupManager: the parent of a screen's popups.
engine::GameObject& PopupLayer(engine::GameObject& root, int sortOrder = 10);

// The 45 % black veil behind an open popup; it catches taps, so the game
// below cannot be touched. Has a CanvasGroup, which the popup clips fade.
engine::GameObject& Scrim(engine::GameObject& parent);

// A cream panel with rounded corners, a soft drop shadow and a header band
// in `accent` carrying the title. `body` is the area below the header,
// inside the panel's padding: put the panel's content there.
struct PanelParts {
    engine::GameObject& root;
    engine::GameObject& body;
    engine::Text& title;
};
PanelParts Panel(engine::GameObject& parent, std::string_view title, const engine::Color& accent,
                 const engine::Vector2& size);

// A text label; Place it or pass where it goes.
engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text, TextStyle style,
                    const engine::Vector2& anchor, const engine::Vector2& position,
                    const engine::Vector2& size);
// The style's font, size and colour on an existing text.
void Style(engine::Text& text, TextStyle style);

// A Font Awesome glyph (uilook::icon) in a square of `size`.
engine::Text& Icon(engine::GameObject& parent, std::string name, const char* glyph, float size,
                   const engine::Color& colour);

// Buttons: a rounded face over a darker lip, the label (and an optional
// icon before it) in white Comfortaa; they squash while held and spring back
// on release, in real time on a paused game too, with a click. Sized
// uilook::size::PrimaryButton / SecondaryButton at the parent's centre:
// Place them. Wire the click with the game's button components
// (PopupCloseButton, ButtonMenu, ...) or button.onClick.
engine::Button& PrimaryButton(engine::GameObject& parent, std::string name, std::string_view label,
                              const char* icon = nullptr);
engine::Button& SecondaryButton(engine::GameObject& parent, std::string name, std::string_view label,
                                const char* icon = nullptr);
// A square button showing only a glyph (pause, close, settings).
engine::Button& IconButton(engine::GameObject& parent, std::string name, const char* icon,
                           ButtonKind kind = ButtonKind::Secondary);
// Restyles a kit button; Disabled also makes it not interactable, the others
// interactable again.
void SetButtonKind(engine::Button& button, ButtonKind kind);
// An icon button in the panel's top-right corner that closes the top popup.
engine::Button& CloseButton(const PanelParts& panel);

// A gold coin: a disc with a darker rim and edge, an embossed ring and a
// light glint. `diameter` in canvas units, at the parent's centre.
engine::GameObject& Coin(engine::GameObject& parent, std::string name, float diameter);

// A pill with a coin and a count in tabular digits: dark and translucent with
// white digits over the game, a cream well with teal digits on a panel.
// Place `root`; set `amount`'s text.
enum class Backdrop { Game, Panel };
struct CoinCounterParts {
    engine::GameObject& root;
    engine::Text& amount;
};
CoinCounterParts CoinCounter(engine::GameObject& parent, Backdrop backdrop, std::string name = "CoinCounter");

}  // namespace content::uikit
