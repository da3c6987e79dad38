/*
 * Drives the settings popup of a launched game by tapping its buttons, then checks what each tap
 * left in the save, the scene, the services or the list of opened addresses. The fixture launches
 * the game, swaps the generic layer for one built from the test's own SettingsConfig and opens the
 * popup, so settings and services must be ready before OpenSettings is called. The last test needs
 * no game: it reads SettingsConfig from tables of environment values and file text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ui/GenericLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "engine/services/LocalAchievements.h"
#include "engine/store/Store.h"
#include "game/devtools/Cheats.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/LoadingScreen.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_Settings.h"
#include "game/ui/SettingsConfig.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/services/ConfigTable.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/LaunchedGameFixture.h"
#include "tests/support/ScriptTap.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;

// Keeps every address the game asks the system browser to open.
class RecordingPlatform final : public engine::Platform {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool HasGraphics() const override { return false; }
    // The view is copied into a string of its own, since the caller's text need not outlive the
    // call.
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }

    std::vector<std::string> opened;
};

// The real game in its tutorial, with its generic layer built anew from
// `settings`, and its settings popup open.
class SettingsPopupTest : public testsupport::LaunchedGameFixture {
protected:
    // Returns with the popup up, so a test can tap straight away. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void OpenSettings(const SettingsConfig& settings = {}) {
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
        // In place of the layer the level's UI made with the default settings.
        if (UI_Generic* made = UI_Generic::Instance()) {
            engine::Object::Destroy(made->gameObject());
            Frames(1);
        }
        GameObject& layer = GameObject::Create("UI_Generic");
        // Inactive until BuildGenericLayer is done, so that the layer is switched on whole.
        layer.SetActive(false);
        content::BuildGenericLayer(layer, settings);
        layer.SetActive(true);
        Frames(1);
        ASSERT_NE(UI_Generic::Instance(), nullptr);
        UI_Generic::Instance()->OpenSettings();
        Frames(30);
        ASSERT_TRUE(UI_Generic::Instance()->Popup_Settings->IsShown());
    }

    // Takes the button's name under the popup; the result tells whether the tap went through, and
    // one test below expects false in some builds.
    bool Tap(const std::string& button) { return testsupport::ScriptTap(engine, "Popup_Settings/" + button); }

    RecordingPlatform platform;
};

TEST_F(SettingsPopupTest, MoreGamesOpensTheConfiguredAddressInTheBrowserAndNothingElse) {
    SettingsConfig settings;
    settings.moreGamesURL = "https://example.org/our-games";
    OpenSettings(settings);
    ASSERT_TRUE(Tap("MoreGamesButton"));
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://example.org/our-games"});

    // Written straight into the popup, past the checks made when settings are read, so the tap
    // itself has to refuse it. The count below stays at 1 from the first tap.
    UI_Generic::Instance()->Popup_Settings->m_moreGamesURL = "--help; rm -rf ~";
    engine::LogCapture log;
    ASSERT_TRUE(Tap("MoreGamesButton"));
    EXPECT_EQ(platform.opened.size(), 1u) << "no other program is handed anything else";
    EXPECT_TRUE(log.Contains("not an http or https address"));
}

TEST_F(SettingsPopupTest, GiveMoneyAdds123Coins) {
    OpenSettings({.developerButtons = true});
    // The 7 coins beforehand show that the button adds to the balance and does not set it: 7 + 123
    // = 130, given a save that starts with no coins.
    GameSave::AddCoins(7);
    ASSERT_TRUE(Tap("GiveMoneyButton"));
    EXPECT_EQ(GameSave::GetCoins(), 130);
}

TEST_F(SettingsPopupTest, UnlockAllStoresTheFlagAndPlaysTheSceneAgain) {
    OpenSettings({.developerButtons = true});
    // The scene is named Tutorial before and after, so the name alone can't prove a reload. This
    // reference does: it tests false once the old GameManager is gone.
    const engine::Ref<GameManager> before = GameManager::Instance();
    ASSERT_TRUE(Tap("UnlockAllButton"));
    EXPECT_TRUE(Quill::Save::GetBool(SaveKeys::CheatUnlock));
    EXPECT_TRUE(engine::Object::FindObjectOfType<LoadingScreen>()) << "behind the curtain";
    Seconds(1.5f);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), "Tutorial");
}

TEST_F(SettingsPopupTest, StartOverWipesEveryStoredValueAndStartsLikeAFirstLaunch) {
    OpenSettings();
    // Without these two changes, the checks after the tap would hold on a new save even if the
    // button did nothing.
    GameSave::AddCoins(500);
    GameSave::SetTutorialFinished();
    ASSERT_TRUE(Tap("ResetButton"));
    EXPECT_EQ(GameSave::GetCoins(), 0);
    EXPECT_FALSE(GameSave::IsTutorialFinished());
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Tutorial") << "through start-up, as a new player";
    EXPECT_EQ(Quill::Save::GetInt(SaveKeys::Version), 2);
}

// Start-up signed the player in to the achievement service.
TEST_F(SettingsPopupTest, TrophiesShowsTheAchievementsScreenAndChangesNothing) {
    engine::LocalAchievements achievements;
    // Put in place before OpenSettings, because the launch in there is what signs the player in.
    // Declared after `achievements`, it is destroyed first, while the service still exists.
    testsupport::ServiceInstall<engine::AchievementService> installed(achievements);
    OpenSettings();
    ASSERT_TRUE(Tap("AchievementsButton"));
    EXPECT_EQ(achievements.ScreensShown(), 1);
    EXPECT_TRUE(UI_Generic::Instance()->Popup_Settings->IsShown());
    EXPECT_TRUE(platform.opened.empty());
}

// GiveMoney above shows them when the configuration asks.
TEST_F(SettingsPopupTest, TheDeveloperButtonsShowUnaskedOnlyInBuildsWithTheCheats) {
    OpenSettings({.developerButtons = false});
    // Comparing Tap's result with the build's own answer lets the same test hold in builds with
    // the cheats and without them.
    EXPECT_EQ(Tap("GiveMoneyButton"), Cheats::AltCheatsBuiltIn());
}

TEST_F(SettingsPopupTest, TheCloseButtonClosesIt) {
    OpenSettings();
    ASSERT_TRUE(Tap("CloseButton"));
    Frames(20);
    EXPECT_FALSE(UI_Generic::Instance()->Popup_Settings->IsShown());
    EXPECT_TRUE(UI_Generic::Instance()->PopupManager->Popups().empty());
}

// The environment first, then the data folder's kayak.conf, then the
// defaults; an address the browser could be tricked with is passed over.
TEST(SettingsConfigTest, EachSettingComesFromTheFirstSourceThatHoldsAUsableValue) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* file;  // nullptr: no kayak.conf
        std::string url;
        bool developer;
    };
    const std::string fallback(SettingsConfig::kDefaultMoreGamesURL);
    // An off value is still a usable value: "0" in the environment beats "on" in the file, while
    // "maybe" is neither on nor off and is passed over. In the last row the \x01 escape ends
    // before the x, which is no hex digit, so the address holds one control character and then a
    // letter.
    const Case cases[] = {
        {"nothing set", {}, nullptr, fallback, false},
        {"the file",
         {},
         "# ours\nmore-games-url = https://games.example/\ndeveloper-buttons=on\n",
         "https://games.example/",
         true},
        {"the environment over the file",
         {{"KAYAK_MORE_GAMES_URL", "http://env.example/list"}, {"KAYAK_DEVELOPER_BUTTONS", "0"}},
         "more-games-url=https://games.example/\ndeveloper-buttons=on\n",
         "http://env.example/list",
         false},
        {"a bad environment value falls through to the file",
         {{"KAYAK_MORE_GAMES_URL", "file:///etc/passwd"}, {"KAYAK_DEVELOPER_BUTTONS", "maybe"}},
         "more-games-url=https://games.example/\ndeveloper-buttons=yes\n",
         "https://games.example/",
         true},
        {"blanks inside", {}, "more-games-url=https://a.example/x --new-window\n", fallback, false},
        {"a bare scheme", {{"KAYAK_MORE_GAMES_URL", "https://"}}, nullptr, fallback, false},
        {"a control character",
         {{"KAYAK_MORE_GAMES_URL", "https://a.example/\x01x"}},
         nullptr,
         fallback,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        testsupport::WriteConfigFile(folder.path(), c.file);
        const SettingsConfig settings =
            SettingsConfig::Read(testsupport::TableEnvironment(c.environment), folder.path());
        EXPECT_EQ(settings.moreGamesURL, c.url);
        EXPECT_EQ(settings.developerButtons, c.developer);
    }
}

}  // namespace
