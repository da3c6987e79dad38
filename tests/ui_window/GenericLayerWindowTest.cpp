/*
 * Opens the generic layer's popups and the loading curtain in a real window and checks them by the
 * colour at chosen points and by counting pixels in boxes. For a popup, Layer builds the layer,
 * the test opens one popup, and Settle steps frames until it stands still and can be probed. Most
 * probes take canvas units from the screen's centre, so the same numbers fit both window sizes;
 * the scrim and the curtain's edges are probed in screen pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ProjectLayers.h"
#include "content/catalogue/Catalogue.h"
#include "content/ui/GenericLayer.h"
#include "content/ui/LoadingCurtain.h"
#include "content/ui/UiLook.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/services/LocalOutsideLinks.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scenes/LoadingScreen.h"
#include "game/services/ServicesConfig.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_ObjectFound.h"
#include "game/ui/SettingsConfig.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/ingame_ui/TapByName.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/WindowFixture.h"
#include "tests/ui_window/BrightBackdrop.h"

namespace {

using testsupport::Near;
using testsupport::Rgb;
namespace uilook = content::uilook;

// The generic layer's popups and the loading curtain over a bright scene,
// in a real window.
class GenericLayerWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        // After a skip the engine was never made, and engine() below would dereference null.
        if (IsSkipped()) {
            return;
        }
        content::RegisterProjectLayers();
        content::RegisterCataloguePrefabs(engine().prefabs());
        content::BuildCatalogue(engine().prefabs());
        BuildBackdrop();
    }

    // Bright boxes under a sun, so the scrim has something to darken.
    static void BuildBackdrop() {
        // Static and without arguments, so the curtain test can also register it as the builder of
        // its next scene.
        testsupport::BuildBrightBackdrop();
        content::BuildSunAndSky();
    }

    // The root stays inactive until all beneath it is built, so the layer goes live with its parts
    // in place. Each call makes another layer; a test that needs a second one destroys the first.
    UI_Generic& Layer() {
        engine::GameObject& root = engine::GameObject::Create("UI_Generic");
        root.SetActive(false);
        content::BuildGenericLayer(root, {.developerButtons = true});
        root.SetActive(true);
        RenderFrames(2);
        return *UI_Generic::Instance();
    }

    // Half a second after the open: the appear clip has ended.
    void Settle(UI_Generic& layer, const std::string& screen) {
        RenderFrames(30);
        // A failed ASSERT leaves only this helper: the screenshot is not kept, and the test goes
        // on to its own checks.
        ASSERT_FALSE(layer.PopupManager->PopupActing());
        KeepScreenshot(screen);
    }

    // Probes both sides, so the band must span the popup. At 2400x1080, a y of -250 reads the
    // pixels (825, 165) and (1575, 165).
    bool Header(float y, const engine::Color& accent) const {
        return Near(AtFromCentre(-250.0f, y), accent, 4) && Near(AtFromCentre(250.0f, y), accent, 4);
    }
    // The count is in screen pixels: a box of 240x30 units holds 7200 of them at 1280x720 and
    // 16200 at 2400x1080.
    int WhiteIn(float x0, float y0, float x1, float y1) const {
        const engine::Vector2 from = FromCentre(x0, y0);
        const engine::Vector2 to = FromCentre(x1, y1);
        return Count(from, to, testsupport::White);
    }
    // Text and icons are blended at their edges, so callers pass a wider tolerance here than for
    // flat areas.
    int ColourIn(float x0, float y0, float x1, float y1, const engine::Color& colour, int tolerance) const {
        const engine::Vector2 from = FromCentre(x0, y0);
        const engine::Vector2 to = FromCentre(x1, y1);
        return Count(from, to, [&](Rgb c) { return Near(c, colour, tolerance); });
    }
    ::testing::AssertionResult ScrimOver() const {
        // A corner the popups leave free, where only sky lies behind the scrim: the sky's (108,
        // 195, 232) is expected as (59, 107, 128).
        return Near(At(10.0f, 10.0f), testsupport::kBackdropUnderScrim, 6);
    }
};

TEST_P(GenericLayerWindow, SettingsShowsItsButtonsAndTheDeveloperRow) {
    UI_Generic& layer = Layer();
    layer.OpenSettings();
    Settle(layer, "settings");
    EXPECT_TRUE(ScrimOver());
    EXPECT_TRUE(Header(-250.0f, uilook::colour::AccentTeal)) << "the header band";
    EXPECT_GT(WhiteIn(-120.0f, -285.0f, 120.0f, -255.0f), 150) << "the title";
    EXPECT_TRUE(Near(AtFromCentre(-390.0f, -180.0f), uilook::colour::Secondary, 6)) << "the sounds switch";
    EXPECT_TRUE(Near(AtFromCentre(-437.0f, 45.0f), uilook::colour::Secondary, 6)) << "trophies";
    EXPECT_TRUE(Near(AtFromCentre(-149.0f, 45.0f), uilook::colour::Secondary, 6)) << "more games";
    EXPECT_TRUE(Near(AtFromCentre(148.0f, 45.0f), uilook::colour::Secondary, 6)) << "the maker's page";
    EXPECT_TRUE(Near(AtFromCentre(425.0f, 45.0f), uilook::colour::Primary, 6)) << "start over";
    // The least count grows with the area of a canvas unit: 40 pixels at 1280x720, 90 at
    // 2400x1080.
    EXPECT_GT(WhiteIn(40.0f, 25.0f, 256.0f, 65.0f), 40.0f * UnitScale() * UnitScale())
        << "the maker's page's label";
    EXPECT_TRUE(Near(AtFromCentre(-250.0f, 200.0f), uilook::colour::Secondary, 6)) << "the coins";
    EXPECT_TRUE(Near(AtFromCentre(-420.0f, 150.0f), uilook::colour::Panel, 4)) << "the panel";
}

// A tap on the settings' page button hands the configured address of the
// maker's page to the outside links, and to no browser.
TEST_P(GenericLayerWindow, TheMakerPageButtonOpensTheConfiguredPage) {
    engine::LocalOutsideLinks links(false);
    // Declared after the links and so destroyed before them: the object outlives the install that
    // refers to it.
    testsupport::ServiceInstall<engine::OutsideLinks> installed(links);
    UI_Generic& layer = Layer();
    layer.OpenSettings();
    Settle(layer, "settings-page");
    ASSERT_TRUE(testsupport::TapByName("Popup_Settings/MakerPageButton", [this] { RenderFrames(1); }));
    // Compares the whole list, so a second opening fails as surely as a wrong address.
    EXPECT_EQ(links.Opened(), std::vector<std::string>{ServicesConfig::Current().makerPageURL});
}

TEST_P(GenericLayerWindow, AFoundItemTurnsGoldenOverThePanelAboveItsName) {
    const CustomizationLibrary& library = *CustomizationLibrary::Instance();
    for (const bool helmet : {true, false}) {
        SCOPED_TRACE(helmet ? "helmet" : "paddle");
        UI_Generic& layer = Layer();
        if (helmet) {
            layer.Popup_ObjectFound->ShowHelmet(*library.Helmets[CustomizationLibrary::kFoundItem]);
        } else {
            layer.Popup_ObjectFound->ShowPaddle(*library.Paddles[CustomizationLibrary::kFoundItem]);
        }
        Settle(layer, helmet ? "found-helmet" : "found-paddle");
        EXPECT_TRUE(ScrimOver());
        EXPECT_TRUE(Header(-270.0f, uilook::colour::AccentOrange)) << "the header band";
        const engine::Vector2 from = FromCentre(-300.0f, -210.0f);
        const engine::Vector2 to = FromCentre(300.0f, 40.0f);
        // A range of golds, as the shades of a turning model vary: (200, 140, 40) counts, while a
        // pale (250, 240, 220) fails on its blue. The least count follows the window's height,
        // 1000 at 720 and 1500 at 1080.
        EXPECT_GT(Count(from, to, [](Rgb c) { return c.r > 150 && c.g > 90 && c.b < 90 && c.r > c.b + 80; }),
                  1000 * m_height / 720)
            << "the golden item";
        EXPECT_GT(ColourIn(-250.0f, 60.0f, 250.0f, 120.0f, uilook::colour::PanelText, 40), 300) << "its name";
        EXPECT_TRUE(Near(AtFromCentre(-100.0f, 230.0f), uilook::colour::Primary, 6)) << "the accept button";
        // Clears this round's layer, with a frame for the removal to run, before the next round
        // builds its own.
        engine::Object::Destroy(layer.gameObject());
        RenderFrames(1);
    }
}

TEST_P(GenericLayerWindow, AdCompletedShowsTheCoinsEarned) {
    UI_Generic& layer = Layer();
    layer.OpenAdCompleted();
    Settle(layer, "ad-completed");
    EXPECT_TRUE(ScrimOver());
    EXPECT_TRUE(Header(-170.0f, uilook::colour::AccentGreen)) << "the header band";
    // The coin's box ends at x = -40 and the amount's starts at -20, so neither count takes in the
    // other's pixels.
    EXPECT_GT(ColourIn(-110.0f, -60.0f, -40.0f, 10.0f, uilook::colour::Gold, 40), 800) << "the coin";
    EXPECT_GT(ColourIn(-20.0f, -60.0f, 120.0f, 10.0f, uilook::colour::PanelText, 40), 300) << "the amount";
    EXPECT_TRUE(Near(AtFromCentre(-100.0f, 140.0f), uilook::colour::Primary, 6)) << "the button";
}

TEST_P(GenericLayerWindow, AdFailedSaysSoUnderAVideoIcon) {
    UI_Generic& layer = Layer();
    layer.OpenAdFailed();
    Settle(layer, "ad-failed");
    EXPECT_TRUE(ScrimOver());
    EXPECT_TRUE(Header(-150.0f, uilook::colour::AccentPurple)) << "the header band";
    // The icon has the header's colour, so its box starts 60 units below the height where the band
    // is probed.
    EXPECT_GT(ColourIn(-30.0f, -90.0f, 30.0f, -40.0f, uilook::colour::AccentPurple, 30), 300) << "the icon";
    EXPECT_GT(ColourIn(-280.0f, -30.0f, 280.0f, 40.0f, uilook::colour::PanelText, 40), 500) << "the text";
    EXPECT_TRUE(Near(AtFromCentre(-100.0f, 120.0f), uilook::colour::Primary, 6)) << "the button";
}

// Halfway in, the landscape shows through the fading curtain over the scene;
// closed, it covers everything, flakes drifting over it.
TEST_P(GenericLayerWindow, TheCurtainFadesInTheLandscapesColoursWithFlakes) {
    // The next scene is built like the one being left, so the sky behind the curtain is the same
    // before and after the load.
    engine().scenes().Register("Next", BuildBackdrop);
    engine::GameObject& root = engine::GameObject::Create("LoadingScreen");
    root.SetActive(false);
    content::BuildLoadingCurtain(root);
    root.SetActive(true);
    const content::LandscapeLook& look = content::LandscapeBeingLeft();
    LoadingScreen& screen = *root.GetComponent<LoadingScreen>();
    screen.StartLoad("Next");

    RenderFrames(9);
    KeepScreenshot("curtain-fading-in");
    // Read from the live curtain after 9 frames (0.15 s), so the expected blend follows the real
    // fade and not an assumed curve. The bounds make sure that both the scene and the curtain
    // show: near 0 or 1 the blend would prove only one of them.
    const float alpha =
        screen.transform().Find("Curtain")->gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    ASSERT_GT(alpha, 0.2f);
    ASSERT_LT(alpha, 0.8f);
    const engine::Color blend = engine::Color::Lerp(testsupport::kBackdropSky, look.sky, alpha);
    EXPECT_TRUE(Near(At(static_cast<float>(m_width) * 0.3f, 20.0f), blend, 10)) << "sky over the scene";

    // 49 frames in all, about 0.8 s: the curtain is now expected in its own colours, with nothing
    // of the scene mixed in.
    RenderFrames(40);
    KeepScreenshot("curtain-closed");
    EXPECT_TRUE(Near(At(20.0f, static_cast<float>(m_height) - 8.0f), look.water, 8)) << "the water";
    // Flakes drift, so they are counted over the top 30% of the screen instead of being looked for
    // at fixed points.
    EXPECT_GT(Count(0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height) * 0.3f,
                    [&look](Rgb c) { return Near(c, content::FlakeColour(look), 12); }),
              100)
        << "the flakes";
    EXPECT_GT(WhiteIn(-150.0f, -200.0f, 150.0f, -140.0f), 100) << "the title on its badge";
}

// Runs each test at 1280x720 and at 2400x1080, where a canvas unit is 1 and 1.5 pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, GenericLayerWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
