#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/LevelEndPopup.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/progress/LevelData.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/ui/PopupManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"
#include "tests/ui_window/BrightBackdrop.h"

namespace {

namespace uilook = content::uilook;

// The level end popup in a real window of each size, after its whole
// sequence: a 29 s run of "Level_3" (limits 40, 35, 30 s), so three stars,
// and the offline board with the player second, highlighted.
class LevelEndWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        if (!IsSkipped()) {
            engine().AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        }
    }

    void TearDown() override {
        RaceState::CurrentLevel = nullptr;
        ScreenWindowTest::TearDown();
    }

    // The share of pixels in a rectangle given in canvas units from the
    // screen's centre (y down) that pass `test`.
    template <class Test>
    double Share(float x0, float y0, float x1, float y1, Test test) const {
        const engine::Vector2 from = FromCentre(x0, y0);
        const engine::Vector2 to = FromCentre(x1, y1);
        return frame().Share(from.x, from.y, to.x, to.y, test);
    }

    static auto Like(const engine::Color& colour, int tolerance) {
        return [colour, tolerance](const testsupport::Rgb& c) {
            return Near(c, colour, tolerance);
        };
    }

    // A run of `quarters` quarter seconds of "Level_3" (limits 40, 35,
    // 30 s) finished as the level does it, and its end popup opened.
    void FinishAndOpen(int quarters) {
        engine::GameObject::Create("Camera").AddComponent<engine::Camera>().backgroundColor =
            testsupport::kBackdropSky;
        engine::GameObject& root = engine::GameObject::Create("LevelUI");
        content::uikit::PopupLayer(root);
        content::BuildLevelEndPopup(root);
        auto& level = engine::GameObject::Create("Level3").AddComponent<LevelData>();
        level.LeaderboardID = "Level_3";
        level.StarLimit1 = 40.0f;
        level.StarLimit2 = 35.0f;
        level.StarLimit3 = 30.0f;
        RaceState::CurrentLevel = &level;
        auto& run = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        RenderFrames(1);
        run.StartGame();
        RenderFrames(quarters, 0.25f);
        auto* popup = root.GetComponentInChildren<Popup_LevelEnd>(true);
        popup->Setup();
        run.OnLevelEnd();
        root.GetComponent<PopupManager>()->OpenPopup(*popup, false);
    }

    engine::Store& store() { return engine().store(); }

private:
    testsupport::TempFolder m_folder;
};

TEST_P(LevelEndWindow, ShowsTheTimeThreeLitStarsAndTheBoardWithThePlayersRowHighlighted) {
    FinishAndOpen(116);
    RenderFrames(67, 0.05f);  // the stars lighting up, for a person to look at
    KeepScreenshot("level-end-stars");
    RenderFrames(53, 0.05f);
    RenderFrames(2);
    KeepScreenshot("level-end");
    ASSERT_EQ(m_width, GetParam().width);
    ASSERT_EQ(m_height, GetParam().height);

    EXPECT_GT(Share(-480.0f, 150.0f, -300.0f, 170.0f, Like(uilook::colour::Panel, 4)), 0.2f) << "the panel";
    EXPECT_GT(Share(-400.0f, -190.0f, -130.0f, -110.0f, Like(uilook::colour::PanelText, 30)), 0.08f)
        << "the run's time";
    for (float x : {-407.0f, -263.0f, -119.0f}) {
        EXPECT_GT(Share(x - 16.0f, -28.0f, x + 16.0f, -4.0f, Like(uilook::colour::Gold, 12)), 0.6f)
            << "a lit star at " << x;
    }
    EXPECT_GT(Share(100.0f, -40.0f, 200.0f, 0.0f, Like(uilook::colour::Gold, 8)), 0.6f)
        << "the player's row, second";
    EXPECT_LT(Share(100.0f, -100.0f, 200.0f, -60.0f, Like(uilook::colour::Gold, 8)), 0.1f)
        << "the first row is another player's";
}

// A cached board of names no service should send: they are cut before the
// time column, on one line, whatever their length and script.
TEST_P(LevelEndWindow, NamesOfAnyLengthOrScriptStayInTheirField) {
    const char* nicks[] = {
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "\\u202Eright to left override and a very long tail\\u0007",
        ("\\u05E9\\u05DC\\u05D5\\u05DD \\u0645\\u0631\\u062D\\u0628\\u0627 "
         "\\u4F60\\u597D\\u4E16\\u754C\\u4F60\\u597D\\u4E16\\u754C"),
        "line\\nbreak\\ttab \\uD83D\\uDEA3\\uD83D\\uDEA3\\uD83D\\uDEA3 mmmmmmmmmmmmmmmmmmmm"};
    std::string rows;
    for (int i = 0; i < 4; ++i) {
        rows += (i ? "," : "") + std::string(R"({"nick":")") + nicks[i] + R"(","score":)" +
                std::to_string(2000 + i) + R"(,"discriminator":"1"})";
    }
    store().SetString(SaveKeys::CacheGlobal("Level_3"), R"({"leaderboard":[)" + rows + "]}");
    store().SetInt(SaveKeys::Highscore("Level_3"), 3000);
    FinishAndOpen(140);  // 35 s: slower than the best, so the cache is shown
    RenderFrames(120, 0.05f);
    RenderFrames(2);
    KeepScreenshot("level-end-names");

    // Between the name field's end and the time's first digit.
    for (int row = 0; row < 4; ++row) {
        const float middle = -80.0f + 60.0f * static_cast<float>(row);
        EXPECT_LT(Share(278.0f, middle - 12.0f, 312.0f, middle + 12.0f, Like(uilook::colour::PanelText, 60)),
                  0.01f)
            << "row " << row + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelEndWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
