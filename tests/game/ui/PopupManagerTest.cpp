/*
 * Checks the order in which a popup manager shows, hides and stacks its popups. Opening over
 * another popup first plays that one's disappear clip and keeps it on the stack, unless the caller
 * has it popped; closing the top brings back the one below. While a clip runs the manager counts
 * as acting, the event system is off and requests to open or close are dropped, so the tests let
 * it become idle between requests. The stack can change ahead of what is on screen, which is why
 * both are checked.
 */
#include "game/ui/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupCloseButton.h"
#include "game/ui/PopupOpenButton.h"
#include "tests/game/ui/PopupFixture.h"

namespace {

using engine::Time;

class PopupManagerTest : public testsupport::PopupFixture {
protected:
    // Plain pointers from the bottom of the stack to the top, so that a test can compare them with
    // a list of popup addresses.
    std::vector<Popup*> Stack() const {
        std::vector<Popup*> popups;
        for (const engine::Ref<Popup>& popup : manager->Popups()) {
            popups.push_back(popup.Get());
        }
        return popups;
    }
};

TEST_F(PopupManagerTest, APopupStartsHiddenAndOpensWithItsClipWhileTheUiTakesNoInput) {
    Popup& a = MakeAnimatedPopup("A");
    EXPECT_FALSE(a.IsShown());
    EXPECT_TRUE(a.ReadyToOpen());

    manager->OpenPopup(a, false);
    EXPECT_TRUE(a.IsShown());
    EXPECT_TRUE(manager->PopupActing());
    // Input is already off when the call returns, with no frame in between in which a click could
    // slip through.
    EXPECT_FALSE(events->enabled());
    Frames(6);
    EXPECT_TRUE(manager->PopupActing());
    // Six frames are about half of the 0.2 s clip; the nine after them run past its end.
    EXPECT_NEAR(ContentScale(a), 0.5f, 0.1f);
    Frames(9);
    EXPECT_FALSE(manager->PopupActing());
    EXPECT_TRUE(events->enabled());
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
}

TEST_F(PopupManagerTest, WithoutClipsAPopupShowsAndHidesInTheSameFrame) {
    Popup& plain = MakePopup("Plain", nullptr, nullptr);
    manager->OpenPopup(plain, false);
    EXPECT_TRUE(plain.IsShown());
    // With no clip to wait for, the manager never counts as acting, and input need not be held
    // back.
    EXPECT_FALSE(manager->PopupActing());
    manager->CloseTopPopup();
    EXPECT_FALSE(plain.IsShown());
    EXPECT_FALSE(manager->PopupActing());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupManagerTest, OpeningOverAPopupClosesItFirstAndClosingBringsItBack) {
    Popup& b = MakeAnimatedPopup("B");
    Popup& a = ShownPopup("A");

    manager->OpenPopup(b, false);
    int closing = 0;
    // A's disappear clip lasts 0.1 s, about six frames, which the count below requires. The limit
    // of 60 ends the loop if A never hides.
    for (; a.IsShown() && closing < 60; ++closing) {
        EXPECT_FALSE(b.IsShown()) << "A plays its disappear clip first";
        Frames(1);
    }
    EXPECT_GE(closing, 6);
    EXPECT_TRUE(b.IsShown()) << "then B opens, in the frame A is hidden";
    EXPECT_TRUE(manager->PopupActing());
    // B's clip has only just begun, so it did not run unseen while A was closing.
    EXPECT_LT(ContentScale(b), 0.2f);
    UntilIdle();
    EXPECT_EQ(Stack(), (std::vector<Popup*>{&a, &b}));

    manager->CloseTopPopup();
    // B leaves the stack at the request, although it stays on screen until its disappear clip
    // ends.
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
    while (b.IsShown() && manager->PopupActing()) {
        EXPECT_FALSE(a.IsShown());
        Frames(1);
    }
    EXPECT_FALSE(b.IsShown());
    EXPECT_TRUE(a.IsShown()) << "A's appear clip plays again";
    EXPECT_TRUE(manager->PopupActing());
    UntilIdle();
    EXPECT_EQ(ContentScale(a), 1.0f);
}

TEST_F(PopupManagerTest, RequestsThatCannotBeMetNowAreDroppedNotQueued) {
    Popup& a = MakeAnimatedPopup("A");
    Popup& b = MakeAnimatedPopup("B");
    Popup& notReady = MakeAnimatedPopup("NotReady");
    notReady.SetReadiness(false);

    // The stack is empty, so there is nothing to close. The second call needs a popup to replace
    // and therefore does not open B either, and the third is refused because the popup is not
    // ready.
    manager->CloseTopPopup();
    manager->ClosePreviousAndOpenNewPopup(b);
    manager->OpenPopup(notReady, false);
    // Thirty frames give a request that had been queued the time to show itself.
    Frames(30);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(b.IsShown());
    EXPECT_FALSE(notReady.IsShown());

    manager->OpenPopup(a, false);
    manager->OpenPopup(b, false);  // while A is still appearing
    // This close falls into A's appear clip as well; A still being on the stack afterwards shows
    // that it was dropped.
    manager->CloseTopPopup();
    UntilIdle();
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
    EXPECT_FALSE(b.IsShown());

    // The popup on top is neither stacked a second time nor animated again.
    manager->OpenPopup(a, false);  // already on top
    EXPECT_FALSE(manager->PopupActing());
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
}

TEST_F(PopupManagerTest, PoppingItselfLeavesNothingToComeBackTo) {
    Popup& b = MakeAnimatedPopup("B");
    Popup& a = ShownPopup("A");
    // With true, A is taken off the stack at once. B joins only when it opens, after A's disappear
    // clip, so the stack is empty in between.
    manager->OpenPopup(b, true);
    EXPECT_TRUE(Stack().empty());
    UntilIdle();
    UntilIdle();
    EXPECT_EQ(Stack(), std::vector<Popup*>{&b});
    manager->CloseTopPopup();
    UntilIdle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(a.IsShown());
    EXPECT_FALSE(b.IsShown());
}

// As the level start popup's start button does, after a continue left the
// continue popup hidden below it.
TEST_F(PopupManagerTest, ClearingTheStackClosesTheTopOnceAndReopensNothing) {
    Popup& top = MakeAnimatedPopup("Top");
    Popup& below = ShownPopup("Below");
    manager->OpenPopup(top, false);
    UntilIdle();
    UntilIdle();

    // Clearing empties the list but leaves Top on screen, and the close that follows still finds
    // it. As Below is no longer listed, nothing comes back afterwards.
    manager->ClearPopupStack();
    manager->CloseTopPopup();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(manager->PopupActing());
    UntilIdle();
    // Further frames would reveal a popup that reopened late, after the manager had become idle.
    Frames(30);
    EXPECT_FALSE(top.IsShown());
    EXPECT_FALSE(below.IsShown());
}

TEST_F(PopupManagerTest, AtTimeScaleZeroTheClipsRunInRealTime) {
    Popup& a = MakeAnimatedPopup("A");
    Time::SetTimeScale(0.0f);
    manager->OpenPopup(a, false);
    Frames(6);
    EXPECT_TRUE(manager->PopupActing());
    EXPECT_NEAR(ContentScale(a), 0.5f, 0.1f);
    Frames(9);
    EXPECT_FALSE(manager->PopupActing());
    EXPECT_EQ(ContentScale(a), 1.0f);

    // The pause popup's resume: the close starts frozen, then the game runs
    // again; the clip keeps its real-time length (its first step is taken at
    // once, then one a frame).
    manager->CloseTopPopup();
    Time::SetTimeScale(1.0f);
    // The first step and these two frames make three of about six in the 0.1 s clip, hence half.
    Frames(2);
    EXPECT_TRUE(manager->PopupActing());
    EXPECT_NEAR(ContentScale(a), 0.5f, 0.1f);
    UntilIdle();
    EXPECT_FALSE(a.IsShown());

    manager->OpenPopup(a, false);
    Frames(6);
    EXPECT_TRUE(manager->PopupActing()) << "the clips are registered again for game time";
    EXPECT_NEAR(ContentScale(a), 0.5f, 0.1f);
}

TEST_F(PopupManagerTest, NoButtonOfTheSceneReactsWhileAPopupMoves) {
    // The button fills the corner up to (100, 100), while the popup's content starts at (200,
    // 100). The popup does not cover it, so a missed click is due to the input being off.
    auto& button =
        Box("Elsewhere", *canvasObject, 0, 0, 100, 100).gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Popup& a = MakeAnimatedPopup("A");

    manager->OpenPopup(a, false);
    Press(50, 50);
    Release(50, 50);
    EXPECT_EQ(clicks, 0);
    UntilIdle();
    Press(50, 50);
    Release(50, 50);
    // The earlier press and release were lost and not kept for later, or the count would be 2.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupManagerTest, WithTwoManagersTheUiTakesInputOnlyWhenNeitherMoves) {
    engine::GameObject& layer = engine::GameObject::Create("Layer");
    layer.AddComponent<engine::Canvas>();
    PopupManager& other = layer.AddComponent<PopupManager>();
    Popup& a = MakeAnimatedPopup("A");
    // B hangs under the second canvas and so belongs to the other manager. Its 0.5 s clip outlasts
    // A's 0.2 s, which leaves a span in which only that manager is moving.
    Popup& b = MakePopup("B", ScaleClip("BAppear", 0.5f), nullptr, &layer);

    other.OpenPopup(b, false);
    manager->OpenPopup(a, false);
    // This waits for the first manager alone. It is idle afterwards, yet input must stay off
    // because of the other one.
    UntilIdle();
    EXPECT_TRUE(other.PopupActing());
    EXPECT_FALSE(events->enabled());
    Frames(30);
    EXPECT_FALSE(other.PopupActing());
    EXPECT_TRUE(events->enabled());
}

TEST_F(PopupManagerTest, OpenAndCloseButtonsDriveTheManagerAbove) {
    Popup& a = MakeAnimatedPopup("A");
    engine::GameObject& opener = Box("Opener", *canvasObject, 0, 0, 100, 100).gameObject();
    opener.AddComponent<engine::Button>();
    opener.AddComponent<PopupOpenButton>().m_popup = &a;
    // The place is relative to the content at (200, 100), so the button covers (700, 400) to (800,
    // 500) and the press at (750, 450) hits its centre.
    engine::GameObject& closer = Box("Closer", a.m_animator->gameObject(), 500, 300, 100, 100).gameObject();
    closer.AddComponent<engine::Button>();
    closer.AddComponent<PopupCloseButton>();
    Frames(1);

    Press(50, 50);
    Release(50, 50);
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
    UntilIdle();
    Press(750, 450);
    Release(750, 450);
    EXPECT_TRUE(Stack().empty());
    UntilIdle();
    EXPECT_FALSE(a.IsShown());
}

TEST_F(PopupManagerTest, ABadlyBuiltPopupSaysWhatIsWrong) {
    engine::LogCapture log;
    // The first popup has no manager above it, which is reported as soon as the component is
    // added.
    engine::GameObject& loose = engine::GameObject::Create("Loose");
    loose.AddComponent<Popup>();
    EXPECT_TRUE(log.Contains("Couldn't find Popup Manager!", engine::LogLevel::Error));

    engine::GameObject& flat = engine::GameObject::Create("Flat", canvasObject->transform());
    // Inactive while it is built, so the animator is already set when the popup wakes. That
    // animator sits on the popup's own object, which makes content and popup the same node.
    flat.SetActive(false);
    auto& animation = flat.AddComponent<engine::Animation>();
    flat.AddComponent<Popup>().m_animator = &animation;
    flat.SetActive(true);
    EXPECT_TRUE(log.Contains(
        "Popup Content node cannot be the same than the Popup itself. Define a child under this one.",
        engine::LogLevel::Error));
    EXPECT_FALSE(flat.activeSelf()) << "hiding it hides the popup object itself";
}

}  // namespace
