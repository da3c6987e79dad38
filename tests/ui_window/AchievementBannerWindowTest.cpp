/*
 * Reports achievement progress and checks the card that follows, by pixels read back from a real
 * window and by the banner's own texts. SetUp puts a signed-in local service in place and makes
 * the banner; the tests then alternate reports with stepped frames, so the animation moves on only
 * as frames are run. The pixel probes read the last frame RenderFrames kept, so one must be
 * rendered between a change and its check.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/AchievementBanner.h"
#include "content/ui/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAchievements.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementIDs.h"
#include "game/services/AchievementManager.h"
#include "game/services/UI_AchievementBanner.h"
#include "tests/support/WindowFixture.h"
#include "tests/ui_window/BrightBackdrop.h"

namespace {

using testsupport::Near;
using testsupport::Rgb;
namespace colour = content::uilook::colour;
using ID = AchievementIDs::ID;

// The banner as start-up makes it, over a bright scene, told by the real
// achievement chain: the manager's report to a signed-in local service.
class AchievementBannerWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        // GTEST_SKIP leaves only the base's SetUp, so the skip is asked for again here: without a
        // window there is no engine to build in.
        if (IsSkipped()) {
            return;
        }
        engine::AchievementService::Use(&service);
        service.SignIn([](bool) {});
        testsupport::BuildBrightBackdrop();
        content::MakeAchievementBanner();
        banner = engine::Object::FindObjectOfType<UI_AchievementBanner>();
        // Leaves a picture to sample, as the first test probes the sky before it renders anything
        // itself.
        RenderFrames(2);
    }
    void TearDown() override {
        // The engine and its banner go while the service is still installed; the service is a
        // member of this fixture, so its address is withdrawn before the fixture dies.
        ScreenWindowTest::TearDown();
        engine::AchievementService::Use(nullptr);
    }

    static void Unlock(ID id) {
        AchievementManager::ReportProgress(AchievementIDs::GetPlatformSpecificID(id), 100.0);
    }

    // Canvas units down from the screen's top centre.
    Rgb FromTop(float x, float y) const { return At(Canvas({0.5f, 0.0f}, {x, y})); }
    // At 2400x1080 a canvas unit is 1.5 pixels, so this reads the pixel at (1500, 120). SkyAtTop
    // reads the same one.
    bool CardShown() const { return Near(FromTop(200.0f, 80.0f), colour::Panel, 6); }
    bool SkyAtTop() const { return Near(FromTop(200.0f, 80.0f), testsupport::kBackdropSky, 6); }
    // Counts screen pixels, so a larger window gives more; the wide tolerance takes in the blended
    // edges of the letters.
    int TitleInk() const {
        const engine::Vector2 from = Canvas({0.5f, 0.0f}, {-170.0f, 84.0f});
        const engine::Vector2 to = Canvas({0.5f, 0.0f}, {150.0f, 120.0f});
        return Count(from, to, [](Rgb c) { return Near(c, colour::PanelText, 40); });
    }

    engine::LocalAchievements service;
    // Belongs to the scene, not to the fixture: it dangles once TearDown has closed the window.
    UI_AchievementBanner* banner = nullptr;
};

TEST_P(AchievementBannerWindow, ANewUnlockSlidesInAtTheTopAndLeavesAgain) {
    EXPECT_TRUE(SkyAtTop()) << "nothing shows before an unlock";
    Unlock(ID::JungleFever);
    // 10 frames are a sixth of a second; the 50 after them bring the card to one second.
    RenderFrames(10);
    EXPECT_FALSE(CardShown()) << "still sliding in";
    RenderFrames(50);
    KeepScreenshot("achievement-banner");
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(Near(FromTop(-224.0f, 50.0f), colour::Gold, 8)) << "the trophy's disc";
    EXPECT_TRUE(Near(FromTop(-224.0f, 80.0f), colour::ButtonText, 40)) << "the trophy";
    EXPECT_GT(TitleInk(), 200) << "the title";
    EXPECT_EQ(banner->m_title->text(), "Jungle Fever");
    EXPECT_TRUE(Near(FromTop(200.0f, 10.0f), testsupport::kBackdropSky, 6)) << "the top margin is kept";

    RenderFrames(150);
    EXPECT_TRUE(SkyAtTop()) << "gone after its time";
    EXPECT_FALSE(banner->IsShowing());
}

// A repeat is no news; a second unlock waits for the first card to leave.
TEST_P(AchievementBannerWindow, UnlocksWaitTheirTurnAndRepeatsShowNothing) {
    // A queued repeat would be the second card, so the title read after 210 frames (3.5 s) would
    // still be "Getting Started".
    Unlock(ID::GettingStarted);
    Unlock(ID::GettingStarted);
    Unlock(ID::Shantyman);
    RenderFrames(60);
    EXPECT_EQ(banner->m_title->text(), "Getting Started");
    RenderFrames(150);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->m_title->text(), "Shantyman");
    RenderFrames(60);
    KeepScreenshot("achievement-banner-second");
    EXPECT_TRUE(CardShown());
    RenderFrames(150);
    EXPECT_FALSE(banner->IsShowing()) << "the repeat queued nothing";
    EXPECT_TRUE(SkyAtTop());
}

// The local achievements screen, as the settings popup's trophies open it.
TEST_P(AchievementBannerWindow, TheAchievementsScreenSumsUpWhatIsUnlocked) {
    Unlock(ID::GettingStarted);
    Unlock(ID::JungleFever);
    StepFrames(400);  // both unlocks' cards have come and gone
    // The summary uses this same banner, so an unlock's card still up would be mistaken for it.
    ASSERT_FALSE(banner->IsShowing());
    AchievementManager::ShowAchievementsUI();
    RenderFrames(60);
    KeepScreenshot("achievements-summary");
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(banner->m_caption->text(), "Your achievements");
    EXPECT_EQ(banner->m_title->text(), "2 of 8 unlocked");
    EXPECT_GT(TitleInk(), 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchievementBannerWindow, testsupport::ScreenSizes(),
                         testsupport::ScreenSizeName);

}  // namespace
