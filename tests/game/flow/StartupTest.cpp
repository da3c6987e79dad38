/*
 * Launches the whole game on a prepared store and checks which scene it reaches and what it has
 * written by then. The stored version decides first whether old data is wiped, and the tutorial
 * flag then chooses between the tutorial and the map. Values must therefore be stored before
 * Launch. Later cases wipe the progress of a running game, which passes through the start-up
 * again, and check that the objects and services that outlive a scene change are not doubled.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Advertising.h"
#include "engine/services/LocalAdvertising.h"
#include "game/flow/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SceneController.h"
#include "game/shop/BoatLibrary.h"
#include "game/social/Social.h"
#include "tests/game/social/SocialFixture.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using Startup = testsupport::LaunchedGameFixture;

TEST_F(Startup, AFreshInstallationGrantsTheStarterBoatAndOpensTheTutorial) {
    engine::LogCapture log;
    Launch();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_EQ(store().GetInt(SaveKeys::Version), 2);
    const CustomBoat* starter = BoatLibrary::GetBoatWithIndex(0);
    ASSERT_NE(starter, nullptr);
    // The boat is granted by name, so the current boat and the ownership key must both match the
    // name of the catalogue's first entry.
    EXPECT_EQ(store().GetString(SaveKeys::CurrentBoat), starter->Name());
    EXPECT_EQ(store().GetInt(SaveKeys::OwnsBoat(starter->Name())), 1);
    EXPECT_EQ(store().GetInt(SaveKeys::HasLaunchedGameBefore), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Object::FindObjectOfType<LoadingScreen>(), nullptr);  // an instant change
    EXPECT_TRUE(log.Contains("Loaded scene 'Init'") && log.Contains("Loaded scene 'Tutorial'"));
    // The start-up object and the catalogue survive the change.
    EXPECT_NE(engine::Object::FindObjectOfType<Initializer>(), nullptr);
    EXPECT_NE(BoatLibrary::Instance(), nullptr);
}

TEST_F(Startup, AFinishedTutorialGoesStraightToTheMap) {
    // Without the current version the start-up would wipe the store, the tutorial flag included,
    // and open the tutorial.
    store().SetInt(SaveKeys::Version, 2);
    store().SetInt(SaveKeys::TutorialFinished, 1);
    Launch();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_EQ(engine::Object::FindObjectOfType<LoadingScreen>(), nullptr);
}

struct VersionCase {
    int storedVersion;
    bool wiped;
};

class VersionCheckOnStart : public Startup, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckOnStart, OlderDataIsWipedAndVersionTwoIsKept) {
    store().SetInt(SaveKeys::Version, GetParam().storedVersion);
    // The coins and the tutorial flag are there to be lost: a wipe removes the coin key and sends
    // the player to the tutorial, while kept data leads to the map.
    store().SetInt(SaveKeys::CoinCount, 75);
    store().SetInt(SaveKeys::TutorialFinished, 1);
    Launch();
    Frames(1);
    EXPECT_EQ(store().GetInt(SaveKeys::Version), 2);
    EXPECT_EQ(store().HasKey(SaveKeys::CoinCount), !GetParam().wiped);
    EXPECT_EQ(ActiveScene(), GetParam().wiped ? "Tutorial" : "Map");
}

INSTANTIATE_TEST_SUITE_P(Startup, VersionCheckOnStart,
                         ::testing::Values(VersionCase{0, true}, VersionCase{1, true},
                                           VersionCase{2, false}));

// The service is started once, outside its test mode, even by a second
// start-up (a progress wipe runs it again).
TEST_F(Startup, AdvertisingStartsOneSecondAfterTheFirstFrame) {
    engine::LocalAdvertising ads;
    engine::Advertising::Use(&ads);
    engine::LogCapture log;
    Launch();
    // The two waits end at 0.9 s and 1.1 s, on either side of the one-second delay.
    Seconds(0.9f);
    const bool beforeOneSecond = ads.IsInitialized();
    Seconds(0.2f);
    const bool afterOneSecond = ads.IsInitialized();
    SceneController::WipeProgressAndRestart();
    // Longer than the delay, so that a second initialization after the restart would have had time
    // to happen.
    Seconds(1.5f);
    // The service is a local of this test, so it is unregistered before it goes out of scope.
    engine::Advertising::Use(nullptr);
    EXPECT_FALSE(beforeOneSecond);
    EXPECT_TRUE(afterOneSecond);
    EXPECT_FALSE(ads.testMode());
    EXPECT_EQ(ads.gameId(), "kayak-desktop");
    size_t initializations = 0;
    // IsInitialized cannot tell one start from two, so the log lines are counted instead.
    for (const engine::LogEntry& entry : log.Entries()) {
        initializations += entry.text.starts_with("Advertising initialized") ? 1 : 0;
    }
    EXPECT_EQ(initializations, 1u);
}

TEST_F(Startup, WipingProgressStartsOverAsAFirstLaunch) {
    Launch();
    Frames(2);
    // With this flag kept the restart would open the map, so reaching the tutorial shows that it
    // was wiped.
    store().SetInt(SaveKeys::TutorialFinished, 1);
    store().SetInt(SaveKeys::CoinCount, 500);
    SceneController::WipeProgressAndRestart();
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_FALSE(store().HasKey(SaveKeys::CoinCount));
    EXPECT_EQ(store().GetInt(SaveKeys::OwnsBoat("Kayak_Yellow")), 1);
    // The restart loads the start-up scene again while the first copies have survived; the search
    // includes inactive objects, so a hidden duplicate would be found too.
    EXPECT_EQ(engine::Object::FindObjectsOfType<Initializer>(true).size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<BoatLibrary>(true).size(), 1u);
    EXPECT_FALSE(GameManager::CurrentLevel);
}

using OnlineStartup = testsupport::Online<testsupport::LaunchedGameFixture>;

// The client is created with the start-up scene, outlives its change to the
// next scene, and the start-up component starts its check.
TEST_F(OnlineStartup, TheStartUpSceneStartsTheServiceCheck) {
    // Set before Launch, because the check begins during the start-up.
    ServiceIsUp();
    Launch();
    // The answer takes an unknown number of frames, so the test waits for the result instead of a
    // fixed count.
    ASSERT_TRUE(FramesUntil([] { return QuillSocial::Social::IsInitialized(); }));
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_NE(QuillSocial::Social::Instance(), nullptr);
    // Exactly one request to each address: the change to the next scene must not repeat the check.
    EXPECT_EQ(service.requestsTo("/user/status").size(), 1u);
    EXPECT_EQ(service.requestsTo("/ghost/status").size(), 1u);
}

}  // namespace
