/*
 * Hands out the typefaces every screen shares: heading and icon fonts come from fixed system
 * paths, body text from the engine's default font.
 */
#include "content/ui/UiLook.h"

#include "engine/ui/Font.h"

namespace content::uilook {

engine::Font& Fonts::Heading() {
    return engine::Font::FromFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
}

engine::Font& Fonts::Body() {
    return engine::Font::Default();
}

engine::Font& Fonts::Icons() {
    return engine::Font::FromFile("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");
}

}  // namespace content::uilook
