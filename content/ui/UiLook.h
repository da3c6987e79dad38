#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Font;
}

// The look every screen shares, so all popups look alike: colours, type,
// icons and sizes. Sizes are canvas units at the 1280x720 reference; kit
// canvases keep the whole reference on the screen, so a unit is a pixel at
// 720p and 1.5 pixels at 1080p; wider screens get more room left and right,
// and 4:3 tablets more room above and below.
namespace content::uilook {

// sRGB as written, #RRGGBB, with an alpha.
constexpr engine::Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

namespace colour {
inline constexpr engine::Color Panel = Hex(0xFFF6E5);      // warm cream
inline constexpr engine::Color PanelText = Hex(0x1E4D5C);  // dark teal
inline constexpr engine::Color PanelTextSoft = Hex(0x1E4D5C, 0.72f);
inline constexpr engine::Color PanelInset = Hex(0xF3E6CC);  // wells and rows on a panel
inline constexpr engine::Color Primary = Hex(0xFF8A3D);     // orange
inline constexpr engine::Color PrimaryLip = Hex(0xD9641C);
inline constexpr engine::Color Secondary = Hex(0x2FA4A9);  // teal
inline constexpr engine::Color SecondaryLip = Hex(0x1F7A7E);
inline constexpr engine::Color Disabled = Hex(0xC9D3D6);
inline constexpr engine::Color DisabledLip = Hex(0x9EAAAE);
inline constexpr engine::Color DisabledText = Hex(0x7B878B);
inline constexpr engine::Color ButtonText = Hex(0xFFFFFF);
inline constexpr engine::Color Gold = Hex(0xFFC93C);  // stars and coins
inline constexpr engine::Color GoldRim = Hex(0xE08A1E);
inline constexpr engine::Color GoldLight = Hex(0xFFE58A);
inline constexpr engine::Color StarUnearned = Hex(0xC9D3D6);
inline constexpr engine::Color Scrim = Hex(0x000000, 0.45f);
inline constexpr engine::Color Shadow = Hex(0x0B2A33, 0.35f);
inline constexpr engine::Color OnRiver = Hex(0xFFFFFF);  // text over the game
inline constexpr engine::Color OnRiverShadow = Hex(0x0B2A33, 0.65f);
inline constexpr engine::Color HudBadge = Hex(0x0B2A33, 0.45f);  // behind HUD numbers
// Header bands by popup kind; level popups take their landscape's accent.
inline constexpr engine::Color AccentTeal = Hex(0x2FA4A9);
inline constexpr engine::Color AccentOrange = Hex(0xFF8A3D);
inline constexpr engine::Color AccentBlue = Hex(0x3D8BD9);
inline constexpr engine::Color AccentGreen = Hex(0x5AAE4A);
inline constexpr engine::Color AccentPurple = Hex(0x8A5CC7);
}  // namespace colour

// Font Awesome 4.7 glyphs as UTF-8, drawn as text with Fonts::Icons().
namespace icon {
inline constexpr const char* Star = "\uF005";
inline constexpr const char* StarEmpty = "\uF006";
inline constexpr const char* Pause = "\uF04C";
inline constexpr const char* Play = "\uF04B";
inline constexpr const char* Cog = "\uF013";
inline constexpr const char* Trophy = "\uF091";
inline constexpr const char* SoundOn = "\uF028";
inline constexpr const char* SoundOff = "\uF026";
inline constexpr const char* Music = "\uF001";
inline constexpr const char* Users = "\uF0C0";
inline constexpr const char* AddUser = "\uF234";
inline constexpr const char* Lock = "\uF023";
inline constexpr const char* Cart = "\uF07A";
inline constexpr const char* Close = "\uF00D";
inline constexpr const char* Retry = "\uF01E";
inline constexpr const char* Map = "\uF279";
inline constexpr const char* Video = "\uF03D";
inline constexpr const char* Check = "\uF00C";
inline constexpr const char* ThumbsUp = "\uF164";
}  // namespace icon

// Canvas units at the reference resolution.
namespace size {
inline constexpr engine::Vector2 Reference{1280.0f, 720.0f};
inline constexpr float Margin = 24.0f;       // from the screen's edges
inline constexpr float TouchTarget = 88.0f;  // the least height of anything tapped
inline constexpr float CornerRadius = 24.0f;
inline constexpr float ButtonCornerRadius = 20.0f;
inline constexpr float Lip = 6.0f;  // a button's darker bottom edge
inline constexpr float HeaderHeight = 84.0f;
inline constexpr float Gap = 20.0f;  // between elements of a panel
inline constexpr engine::Vector2 PrimaryButton{300.0f, 92.0f};
inline constexpr engine::Vector2 SecondaryButton{260.0f, 92.0f};
inline constexpr float IconButton = 92.0f;
inline constexpr float HeadingText = 44.0f;
inline constexpr float ButtonText = 34.0f;
inline constexpr float BodyText = 28.0f;
inline constexpr float SmallText = 22.0f;
}  // namespace size

// Motion, in real seconds.
namespace motion {
inline constexpr float PopupAppear = 0.25f;     // scale 0.85 -> 1.05 -> 1.0, the scrim fading in
inline constexpr float PopupDisappear = 0.15f;  // fading and shrinking
inline constexpr float ButtonDown = 0.08f;      // squash to 0.92
inline constexpr float ButtonUp = 0.2f;         // spring back through 1.05
}  // namespace motion

// The UI's typefaces, each loaded once.
class Fonts {
public:
    // Comfortaa Bold: headings, buttons, numbers on badges.
    static engine::Font& Heading();
    // DejaVu Sans: body text and lists.
    static engine::Font& Body();
    // Font Awesome 4.7: the icon glyphs.
    static engine::Font& Icons();
};

}  // namespace content::uilook
