/*
 * Builds one popup from the kit's parts, opens it through its popup manager in a window and checks
 * the drawn frame by colour. Flat areas are sampled at single points, while text and the coin are
 * judged by how many pixels in a box come close to their colour. The sample points are fixed
 * numbers that follow the layout in the builder, so the two must change together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "tests/support/WindowFixture.h"
#include "tests/ui_window/BrightBackdrop.h"

namespace {

using content::uikit::Place;
using content::uikit::TextStyle;
using engine::Vector2;
using testsupport::Rgb;
namespace uikit = content::uikit;
namespace uilook = content::uilook;

// The checks below assume this size centred on the screen: x from -380 to 380 and y from -240 to
// 240. The panel sample at x = -350 is thus 30 units inside the left edge.
constexpr Vector2 kPanel{760.0f, 480.0f};

// A level start popup as the kit builds it, over a bright scene: a panel
// with its header, a line of text, the best time with a trophy, a coin
// counter, a secondary and a primary button, and the close button.
Popup& BuildDemoPopup() {
    engine::GameObject& layer = uikit::PopupLayer(engine::GameObject::Create("LevelUI"));
    PopupFrame frame(layer, "Popup_Demo", "Level 1", uilook::colour::AccentGreen, kPanel);
    engine::GameObject& body = frame.body();
    uikit::Label(body, "Text",
                 "Paddle down the river and cross the finish line. Faster runs earn more stars!",
                 TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {kPanel.x - 64.0f, 110.0f});
    engine::Text& trophy = uikit::Icon(body, "Trophy", uilook::icon::Trophy, 56.0f, uilook::colour::Gold);
    Place(trophy.gameObject(), {0.0f, 0.5f}, {0.0f, 10.0f}, {56.0f, 56.0f});
    engine::Text& best = uikit::Label(body, "BestTime", "1:23.45", TextStyle::Number, {0.0f, 0.5f},
                                      {76.0f, 10.0f}, {220.0f, 64.0f});
    // Left alignment keeps the time beside the trophy however short it is; its offset of 76 is 20
    // more than the icon's width of 56.
    best.alignment = engine::TextAlignment::MiddleLeft;
    uikit::CoinCounterParts coins = uikit::CoinCounter(body, uikit::Backdrop::Panel);
    Place(coins.root, {1.0f, 0.5f}, {0.0f, 10.0f}, {200.0f, 64.0f});
    coins.amount.SetText("120");
    engine::Button& map = uikit::SecondaryButton(body, "MapButton", "Map", uilook::icon::Map);
    Place(map.gameObject(), {0.0f, 0.0f}, Vector2::zero, uilook::size::SecondaryButton);
    engine::Button& play = uikit::PrimaryButton(body, "PlayButton", "Play", uilook::icon::Play);
    Place(play.gameObject(), {1.0f, 0.0f}, Vector2::zero, uilook::size::PrimaryButton);
    // Goes on the panel itself, unlike the other parts, which are children of the body.
    uikit::CloseButton(frame.panel());
    // The popup is returned by reference after the local frame is gone, so it must not belong to
    // the frame.
    Popup& popup = frame.Attach<Popup>();
    frame.Finish();
    return popup;
}

// The demo popup opened in a real window of each size, 0.5 s after it was
// asked to open (its appear clip lasts 0.25 s).
class KitWindow : public testsupport::ScreenWindowTest {};

TEST_P(KitWindow, APopupShowsItsPanelHeaderTextButtonsAndCoinOverADarkenedGame) {
    testsupport::BuildBrightBackdrop();
    Popup& popup = BuildDemoPopup();
    RenderFrames(2);
    popup.popupManager()->OpenPopup(popup, false);
    RenderFrames(30);
    // Stops the test here if the popup is still in transition, since the colours sampled below are
    // those of the settled popup.
    ASSERT_FALSE(popup.popupManager()->PopupActing());
    KeepScreenshot("kit-popup");
    ASSERT_EQ(m_width, GetParam().width);
    ASSERT_EQ(m_height, GetParam().height);

    // A raw pixel near the window's corner, not a canvas position, so it must stay outside the
    // panel at every size.
    EXPECT_TRUE(Near(At(10.0f, 10.0f), testsupport::kBackdropUnderScrim, 6)) << "the scrim over the game";

    const Vector2 cream = FromCentre(-350.0f, 40.0f);
    EXPECT_TRUE(Near(At(cream.x, cream.y), uilook::colour::Panel, 4)) << "the panel";
    const Vector2 header = FromCentre(-300.0f, -210.0f);
    EXPECT_TRUE(Near(At(header.x, header.y), uilook::colour::AccentGreen, 4)) << "the header band";

    const Vector2 title = FromCentre(-120.0f, -230.0f);
    const Vector2 titleEnd = FromCentre(120.0f, -170.0f);
    EXPECT_GT(Count(title.x, title.y, titleEnd.x, titleEnd.y, testsupport::White), 200) << "the white title";
    const Vector2 text = FromCentre(-340.0f, -120.0f);
    const Vector2 textEnd = FromCentre(340.0f, -20.0f);
    // The tolerance is far wider than the 4 used for flat fills, so glyph pixels partly blended
    // with the panel count too.
    EXPECT_GT(Count(text.x, text.y, textEnd.x, textEnd.y,
                    [](Rgb c) { return Near(c, uilook::colour::PanelText, 40); }),
              500)
        << "the dark teal body text";

    const Vector2 play = FromCentre(140.0f, 162.0f);
    // The 30 is added after the conversion from canvas units, so it is window pixels and does not
    // scale with the canvas.
    EXPECT_TRUE(Near(At(play.x, play.y + 30.0f), uilook::colour::Primary, 6)) << "the primary button";
    const Vector2 map = FromCentre(-300.0f, 162.0f);
    EXPECT_TRUE(Near(At(map.x, map.y + 30.0f), uilook::colour::Secondary, 6)) << "the secondary button";
    const Vector2 coin = FromCentre(182.0f, 32.0f);
    // The box is 20 by 20 window pixels, about 400 in all, so over a quarter must be gold.
    EXPECT_GT(Count(coin.x - 10.0f, coin.y - 10.0f, coin.x + 10.0f, coin.y + 10.0f,
                    [](Rgb c) { return Near(c, uilook::colour::Gold, 40); }),
              100)
        << "the gold coin";
}

// The pixel counts above are absolute, so they have to be reached in the smallest window as well.
INSTANTIATE_TEST_SUITE_P(Sizes, KitWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
