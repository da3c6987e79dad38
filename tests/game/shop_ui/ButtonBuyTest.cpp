/*
 * Builds a buy button's price label and its colour flash by hand and checks the flash over a
 * counted number of frames, together with the price text. ButtonBuy starts and stops the fade,
 * ColorFadeEffect writes the colour to the label, and the tests read it back from there. Since the
 * fade advances with the frames, the frame counts have to fit m_fadeTime.
 */
#include <gtest/gtest.h>

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/environment/ColorFadeEffect.h"
#include "game/shop/CustomBoat.h"
#include "game/shop_ui/ButtonBuy.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Red and white differ in green and blue but not in red, so the tests follow the fade by the green
// channel: 0 at the start, 1 at the end.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A buy button's price and its flash on a canvas of their own.
class ButtonBuyTest : public testsupport::GameFixture {
protected:
    ButtonBuyTest() {
        GameObject& canvas = content::uikit::Canvas(GameObject::Create("Shop"), 10);
        price = &content::uikit::Label(canvas, "Price", "0", content::uikit::TextStyle::Timer, {0.5f, 0.5f},
                                       {0.0f, 0.0f}, {100.0f, 40.0f});
        GameObject& holder = GameObject::Create("Button", canvas.transform());
        flash = &holder.AddComponent<ColorFadeEffect>();
        flash->m_graphics = {price};
        flash->m_startColor = kRed;
        flash->m_endColor = kWhite;
        flash->m_fadeTime = 0.5f;
        buy = &holder.AddComponent<ButtonBuy>();
        buy->m_textPrice = price;
        buy->m_highlightPrice = flash;
        Frames(1);
    }

    engine::Text* price = nullptr;
    ColorFadeEffect* flash = nullptr;
    ButtonBuy* buy = nullptr;
};

TEST_F(ButtonBuyTest, TheFlashFadesFromRedToWhiteOnceAndSetupStopsIt) {
    buy->HighlightPrice();
    Frames(1);
    EXPECT_TRUE(flash->IsFading());
    EXPECT_GT(price->color.r, 0.99f);
    EXPECT_LT(price->color.g, 0.1f) << "red at the start";
    // Sixteen frames in, green should be near 0.5; the bounds of 0.3 and 0.7 leave room for a few
    // frames either way.
    Frames(15);
    EXPECT_GT(price->color.g, 0.3f) << "halfway to white";
    EXPECT_LT(price->color.g, 0.7f);
    Frames(20);
    EXPECT_FALSE(flash->IsFading());
    EXPECT_EQ(price->color, kWhite) << "ends on the end colour";

    buy->HighlightPrice();
    Frames(5);
    // Stops the fade part of the way: Setup has to put the end colour in place as well, or the
    // price would keep a tint.
    buy->Setup();
    EXPECT_FALSE(flash->IsFading());
    EXPECT_EQ(price->color, kWhite);
    Frames(5);
    EXPECT_EQ(price->color, kWhite) << "no fade left running";
}

TEST_F(ButtonBuyTest, APingPongSwingsUntilItsObjectIsSwitchedOff) {
    flash->m_pingPong = true;
    flash->StartFade();
    Frames(31);
    EXPECT_TRUE(flash->IsFading());
    EXPECT_GT(price->color.g, 0.9f) << "at the end colour after one fade";
    Frames(30);
    EXPECT_TRUE(flash->IsFading());
    EXPECT_LT(price->color.g, 0.1f) << "back at the start colour";
    flash->gameObject().SetActive(false);
    EXPECT_FALSE(flash->IsFading());
    // Taken after the switch-off, to show that later frames no longer write to the label.
    const Color left = price->color;
    Frames(10);
    EXPECT_EQ(price->color, left);
}

TEST_F(ButtonBuyTest, ThePriceIsTheBoatsInDecimal) {
    GameObject& specimen = GameObject::Create("Boat");
    auto& boat = specimen.AddComponent<CustomBoat>();
    boat.UnlockPrice = 1600;
    buy->SetPrice(boat);
    EXPECT_EQ(price->text(), "1600");
}

}  // namespace
