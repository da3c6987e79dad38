/*
 * Checks the input state that game code polls and the text scripts that feed it. Changes arrive
 * between frames; held state follows them at once, while presses, releases and typed text are
 * handed out by BeginFrame for a single frame. A script is parsed as a whole into timed events,
 * and FeedUntil passes on those due up to a given time. Input and the quit request are global, so
 * the fixture clears them around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        // A script's quit action sets this flag on the application, where Input::Reset is not the
        // call that clears it, and it would carry over into later tests.
        Application::ClearQuitRequest();
    }
};

TEST_F(InputTest, ChangesFedBetweenFramesHoldForExactlyOneFrame) {
    Input::SetPointer(true, {10, 20});
    Input::SetKey(KeyCode::LeftArrow, true);
    Input::AddTextInput("ab");
    EXPECT_FALSE(Input::GetPointerDown());  // not before the frame starts

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::IsPointerHeld());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_EQ(Input::textInput(), "ab");

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    // The key was never released, so it stays held although its press is over.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(Input::textInput(), "");

    // A tap quicker than a frame is both down and up in the next frame.
    Input::SetPointer(false, {10, 20});
    // The pointer was still held from the first press, so it is let go, pressed and let go again.
    // Comparing only the states at the two frame starts would show a release and miss the new
    // press.
    Input::SetPointer(true, {11, 20});
    Input::SetPointer(false, {11, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::IsPointerHeld());
}

TEST_F(InputTest, AScriptFeedsItsEventsWhenTheyAreDue) {
    std::string error;
    auto script = InputScript::Parse(
        "# a tap and a swipe\n"
        "0.5 press 100 200\n"
        "0.6 move 300 200\n"
        "0.8 release\n"
        "1.0 key Right down\n"
        "1.0 text Ann Marie\n"
        "2.0 quit\n",
        error);
    ASSERT_TRUE(script) << error;
    // The comment line is not an event; the other six lines are.
    EXPECT_EQ(script->size(), 6u);

    script->FeedUntil(0.4);
    EXPECT_FALSE(Input::IsPointerHeld());
    // The press at 0.5 and the move at 0.6 are both due, so the position is already that of the
    // move.
    script->FeedUntil(0.65);
    EXPECT_TRUE(Input::IsPointerHeld());
    EXPECT_EQ(Input::pointerPosition().x, 300.0f);
    // An event due exactly at the given time is fed, so both lines at 1.0 count.
    script->FeedUntil(1.0);
    EXPECT_FALSE(Input::IsPointerHeld());
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    Input::BeginFrame();
    // The text is the whole rest of the line, inner space included, and needs a BeginFrame to be
    // seen, unlike the held key above.
    EXPECT_EQ(Input::textInput(), "Ann Marie");
    EXPECT_FALSE(Application::IsQuitRequested());
    script->FeedUntil(5.0);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(script->Finished());
}

// The keys of the developers' keyboard, by the names a script gives them.
TEST_F(InputTest, AScriptHoldsTheCheatKeysByName) {
    std::string error;
    auto script = InputScript::Parse(
        "0 key LeftAlt down\n0 key 1 down\n0 key 2 down\n0 key 3 down\n"
        "0 key D down\n0 key F down\n0 key R down\n0 key T down\n"
        "1 key T up\n",
        error);
    ASSERT_TRUE(script) << error;
    // All eight presses are due at time 0 and so land in one frame.
    script->FeedUntil(0.0);
    Input::BeginFrame();
    for (KeyCode key : {KeyCode::LeftAlt, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::D,
                        KeyCode::F, KeyCode::R, KeyCode::T}) {
        EXPECT_TRUE(Input::GetKeyDown(key)) << static_cast<int>(key);
    }
    script->FeedUntil(1.0);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::T));
    // Letting go of T leaves the other keys as they were.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftAlt));
}

TEST_F(InputTest, ABadScriptNamesTheLineAndTheProblem) {
    // Blank lines count towards the line number, as the third case shows. A missing key state
    // gives the same message as a wrong key name.
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 press 100\n", "line 1: 'press' needs a position"},
        {"1.0 release\n0.5 release\n", "line 2: times must not decrease"},
        {"\n\nsoon press 1 2\n", "line 3: expected a time in seconds, not 'soon'"},
        {"1 key Shift down\n",
         "line 1: 'key' needs a key name (Left Right Up Down Space Escape Return "
         "Backspace LeftAlt 1 2 3 D F R T F3) and down or up"},
        {"1 key Left\n", "line 1: 'key' needs a key name"},
        {"1 jump\n", "line 1: unknown action 'jump'"},
        {"1 release now\n", "line 1: unexpected words after 'release'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        // rfind with position 0 can match only at the very start, so the expected text must be a
        // prefix; a case may leave out the tail of a long message.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "cannot read '/nonexistent/run.txt'");
}

}  // namespace
