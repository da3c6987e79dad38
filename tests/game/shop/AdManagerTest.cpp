/*
 * Plays rewarded ads through AdManager on the real local advertising service and checks callbacks,
 * coins, results and the ad screen. A test puts a service in use and starts it, asks for an ad,
 * then lets frames pass until the ad has run its five seconds or is closed by a tap. Outcomes
 * arrive by two routes: the callbacks given with the request, and OnRewardedAdEnded, which the
 * fixture collects in `results`. The service in use, the time scale and the input are shared by
 * the whole process and are reset after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/RewardedCoins.h"
#include "game/save/GameSave.h"
#include "game/shop/AdManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Input;
using engine::LocalAdScreen;
using engine::LocalAdvertising;
using Result = engine::Advertising::Result;

// The gateway against the real local service, on a fresh store, with the
// coins offer the boat shop makes.
class AdManagerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        Input::Reset();
        engine::GameObject::Create("AdManager").AddComponent<AdManager>();
        m_ended =
            AdManager::OnRewardedAdEnded.Subscribe([this](Result result) { results.push_back(result); });
    }
    void TearDown() override {
        // The subscriber captures this fixture, so it has to go before the fixture does.
        AdManager::OnRewardedAdEnded.Unsubscribe(m_ended);
        // Takes the service out of use while `ads` still holds it.
        engine::Advertising::Use(nullptr);
        engine::Time::SetTimeScale(1.0f);
        Input::Reset();
    }

    // A started service of `mode`, in use by the game.
    void UseService(LocalAdvertising::Mode mode) {
        ads.emplace(mode);
        // The service must be in use before Initialize, which starts it; an unstarted one has no
        // ad ready.
        engine::Advertising::Use(&*ads);
        AdManager::Initialize();
    }
    // Returns whether an ad came up. The callbacks only count; the coins themselves are paid by
    // RewardedCoins.
    bool WatchForCoins() {
        return RewardedCoins::Watch([this] { ++granted; }, [this] { ++failed; });
    }
    static LocalAdScreen* Screen() { return engine::Object::FindObjectOfType<LocalAdScreen>(); }
    // A tap on the ad's close button, where it is on the screen.
    void TapClose() {
        const engine::ScreenRect rect =
            engine::RectTransform::Of(Screen()->GetComponentInChildren<engine::Button>()->gameObject())
                .screenRect();
        const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        // Pressed for one frame and released in the next, so that the interface sees both halves
        // of the tap.
        Input::SetPointer(true, centre);
        Frames(1);
        Input::SetPointer(false, centre);
        Frames(1);
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient just below a whole
    // number does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::optional<LocalAdvertising> ads;
    std::vector<Result> results;
    int granted = 0;
    int failed = 0;

private:
    engine::EventToken m_ended = 0;
};

TEST_F(AdManagerTest, EachWayAnAdEndsGrantsOrTellsWhatThePlayerIsDue) {
    struct Case {
        const char* name;
        LocalAdvertising::Mode mode;
        bool closedEarly;
        bool shown;
        int coins, granted, failed;
        std::vector<Result> results;
        const char* logged;  // nullptr: nothing to look for
    };
    // An early close calls neither callback and pays nothing, while a failure calls the failure
    // one. With no ad ready there is no result either, only the log line.
    const Case cases[] = {
        {"watched to the end",
         LocalAdvertising::Mode::Plays,
         false,
         true,
         20,
         1,
         0,
         {Result::Finished},
         nullptr},
        {"closed early",
         LocalAdvertising::Mode::Plays,
         true,
         true,
         0,
         0,
         0,
         {Result::Skipped},
         "The ad was skipped before reaching the end."},
        {"failing",
         LocalAdvertising::Mode::Fails,
         false,
         true,
         0,
         0,
         1,
         {Result::Failed},
         "could not be shown"},
        {"none ready",
         LocalAdvertising::Mode::NotReady,
         false,
         false,
         0,
         0,
         0,
         {},
         "No rewarded ad is ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store so that each case starts from no coins; otherwise the 20 of the first
        // case would show in the later ones.
        store().DeleteAll();
        results.clear();
        granted = failed = 0;
        UseService(c.mode);
        engine::LogCapture log;
        EXPECT_EQ(WatchForCoins(), c.shown);
        // 2 + 3.5 seconds together outlast the five of an ad, and the early close falls in
        // between, while the ad is still running.
        Seconds(2.0f);
        if (c.closedEarly) {
            TapClose();
        }
        Seconds(3.5f);
        EXPECT_EQ(GameSave::GetCoins(), c.coins);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(results, c.results);
        EXPECT_TRUE(c.logged == nullptr || log.Contains(c.logged));
        EXPECT_EQ(Screen(), nullptr);
    }
}

// Real seconds: a paused game (time scale 0) does not hold the ad up.
TEST_F(AdManagerTest, TheAdCountsFiveSecondsDownOverTheGameEvenWhenItIsPaused) {
    UseService(LocalAdvertising::Mode::Plays);
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(WatchForCoins());
    engine::Text* countdown =
        Screen()->transform().Find("AdPanel")->Find("AdCountdown")->gameObject().GetComponent<engine::Text>();
    // The readings fit the time left, rounded up: 4.5 seconds left still show 5, and 0.5 left show
    // 1.
    EXPECT_EQ(countdown->text(), "5");
    Seconds(0.5f);
    EXPECT_EQ(countdown->text(), "5");
    Seconds(4.0f);
    EXPECT_EQ(countdown->text(), "1");
    EXPECT_EQ(granted, 0);
    // Brings the total to 5.1 seconds, just past the end.
    Seconds(0.6f);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(GameSave::GetCoins(), 20);
}

// While an ad is up no other is ready; the newer request's callbacks are
// the ones the ad on screen reports to.
TEST_F(AdManagerTest, ASecondRequestDuringAnAdTakesOverItsResult) {
    UseService(LocalAdvertising::Mode::Plays);
    ASSERT_TRUE(WatchForCoins());
    Seconds(1.0f);
    int secondSucceeded = 0;
    // Answers false because no ad is ready, yet its callbacks replace those of the ad on screen.
    // The first request's success callback, which would have paid the coins, is therefore not
    // called.
    EXPECT_FALSE(AdManager::ShowRewardedAd([&] { ++secondSucceeded; }, nullptr));
    Seconds(4.5f);
    EXPECT_EQ(secondSucceeded, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(GameSave::GetCoins(), 0);
    // One ad was shown, so one result is reported, whichever request it went to.
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
}

// The ad that just ended no longer counts as on the screen, so its own
// callback can ask for the next one.
TEST_F(AdManagerTest, ACallbackMayAskForTheNextAd) {
    UseService(LocalAdvertising::Mode::Plays);
    int second = 0;
    // The inner request is made from within the first ad's success callback and must already find
    // an ad ready.
    ASSERT_TRUE(AdManager::ShowRewardedAd(
        [&] { EXPECT_TRUE(AdManager::ShowRewardedAd([&] { ++second; }, nullptr)); }, nullptr));
    Seconds(5.1f);
    // After 5.1 seconds the first ad is over, so the screen found here belongs to the second.
    EXPECT_NE(Screen(), nullptr);
    Seconds(5.1f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(results, (std::vector<Result>{Result::Finished, Result::Finished}));
}

TEST_F(AdManagerTest, BeforeTheServiceStartsNoAdIsReady) {
    // Put in use without Initialize, unlike in UseService.
    LocalAdvertising unstarted;
    engine::Advertising::Use(&unstarted);
    EXPECT_FALSE(WatchForCoins());
    // Longer than a whole ad, so that one coming up late, or a late result, would be noticed too.
    Seconds(6.0f);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(results.empty());
}

}  // namespace
