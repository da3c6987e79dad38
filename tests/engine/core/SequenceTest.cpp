/*
 * Checks coroutine sequences run by a behaviour: when they start, what wakes them from a wait and
 * what ends them. A component offers several small sequences that note their progress in a list or
 * a counter. StartSequence runs a sequence up to its first wait within the call, and the frames
 * that follow carry it on, which is why the counts come out one higher than the number of frames.
 * The remaining tests stop sequences by handle, through their owner, by an exception, or refuse to
 * start them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    Sequence Timed(float seconds, bool realtime) {
        steps.push_back("begin");
        if (realtime) {
            co_await WaitSecondsRealtime(seconds);
        } else {
            co_await WaitSeconds(seconds);
        }
        // Rounds the game time to whole hundredths of a second, so a small float error does not
        // change the text: 0.4999 gives 49.99 + 0.5, cut to 50.
        steps.push_back("done at " + std::to_string(static_cast<int>(Time::time() * 100 + 0.5f)));
    }

    Sequence Inner() {
        steps.push_back("inner begin");
        // Suspends the awaiting outer sequence along with this one.
        co_await NextFrame();
        steps.push_back("inner end");
    }

    Sequence Outer() {
        steps.push_back("outer begin");
        co_await Inner();
        steps.push_back("outer end");
    }

    Sequence Forever() {
        for (;;) {
            // Counted before the wait, so the first tick falls within StartSequence and each
            // further frame adds one.
            ++ticks;
            co_await NextFrame();
        }
    }

    Sequence UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag seen");
    }

    Sequence Failing() {
        // Puts the throw into a later frame, where the engine is resuming the sequence, and not
        // into the StartSequence call.
        co_await NextFrame();
        throw std::runtime_error("missing checkpoint");
    }

    std::vector<std::string> steps;
    int ticks = 0;
    bool flag = false;
};

using Sequences = testsupport::EngineFixture;

TEST_F(Sequences, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    auto& game = GameObject::Create("game").AddComponent<Runner>();
    auto& real = GameObject::Create("real").AddComponent<Runner>();
    game.StartSequence(game.Timed(0.5f, false));
    real.StartSequence(real.Timed(0.5f, true));
    EXPECT_EQ(game.steps, std::vector<std::string>{"begin"});  // first step runs at once

    Time::SetTimeScale(0.0f);
    // At scale zero the game clock stands still, so 60 frames bring the game wait no nearer its
    // end while the real-time wait runs out.
    Frames(60);
    EXPECT_EQ(game.steps.size(), 1u);
    EXPECT_EQ(real.steps.size(), 2u);

    Time::SetTimeScale(1.0f);
    // The wait must still hold after 29 frames and be over after 31, so a rounding error of one
    // frame is allowed for.
    Frames(29);
    EXPECT_EQ(game.steps.size(), 1u);
    Frames(2);
    ASSERT_EQ(game.steps.size(), 2u);
    EXPECT_EQ(game.steps[1], "done at 50");
}

TEST_F(Sequences, AwaitingASequenceRunsItNestedAndResumesAfterIt) {
    auto& runner = GameObject::Create("runner").AddComponent<Runner>();
    runner.StartSequence(runner.Outer());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    // One frame finishes the inner sequence and also carries the outer one on past its await.
    Frames(1);
    EXPECT_EQ(runner.steps,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Sequences, SequencesEndWithTheirOwnerAndCanBeStopped) {
    GameObject& object = GameObject::Create("spinner");
    auto& runner = object.AddComponent<Runner>();
    SequenceHandle handle = runner.StartSequence(runner.Forever());
    Frames(3);
    // One tick at the start and one for each of the three frames.
    EXPECT_EQ(runner.ticks, 4);
    runner.StopSequence(handle);
    runner.StopSequence(handle);  // stopping twice is harmless
    Frames(3);
    EXPECT_EQ(runner.ticks, 4);

    runner.StartSequence(runner.Forever());
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    // The start made the fifth tick. Deactivating the object ended the sequence, and activating it
    // again does not bring it back, so three frames add nothing.
    EXPECT_EQ(runner.ticks, 5);

    runner.StartSequence(runner.Forever());
    // Counts only the one just started; the stopped sequence and the one ended by deactivation are
    // no longer held.
    EXPECT_EQ(engine.sequences().RunningCount(), 1u);
    Object::Destroy(object);
    Frames(1);
    EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST_F(Sequences, WaitUntilGoesOnAtOnceWhenTheConditionAlreadyHolds) {
    auto& runner = GameObject::Create("runner").AddComponent<Runner>();
    runner.flag = true;
    runner.StartSequence(runner.UntilFlag());
    // No frame has run: a condition that holds already lets the sequence go on within
    // StartSequence.
    EXPECT_EQ(runner.steps, std::vector<std::string>{"flag seen"});

    runner.steps.clear();
    runner.flag = false;
    runner.StartSequence(runner.UntilFlag());
    Frames(5);
    EXPECT_TRUE(runner.steps.empty());
    runner.flag = true;
    // The condition is looked at again as frames run, so one frame after the change is enough.
    Frames(1);
    EXPECT_EQ(runner.steps, std::vector<std::string>{"flag seen"});
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequenceAndIsLogged) {
    LogCapture log;
    auto& runner = GameObject::Create("Checkpoint 3").AddComponent<Runner>();
    runner.StartSequence(runner.Failing());
    runner.StartSequence(runner.Forever());
    Frames(3);
    EXPECT_TRUE(log.Contains("Exception in a sequence of 'Checkpoint 3' (", LogLevel::Error));
    EXPECT_TRUE(log.Contains("missing checkpoint", LogLevel::Error));
    // Started after the failing sequence on the same component, this one still gets its tick at
    // the start and in all three frames.
    EXPECT_EQ(runner.ticks, 4);
    EXPECT_EQ(engine.sequences().RunningCount(), 1u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture log;
    GameObject& object = GameObject::Create("asleep");
    auto& runner = object.AddComponent<Runner>();
    object.SetActive(false);
    runner.StartSequence(runner.Forever());
    // Calling Forever() only creates the sequence; its body waits for StartSequence, which refuses
    // here, so not even the first tick happens.
    EXPECT_EQ(runner.ticks, 0);
    EXPECT_TRUE(log.Contains("Cannot start a sequence on 'asleep'", LogLevel::Error));
}

}  // namespace
