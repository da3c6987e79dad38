/*
 * Plays clips on the animation component through whole engine frames and checks what reaches
 * transforms, event receivers and the log. Tests build a clip in code, most of them with Ramp, add
 * it under a name, play it and advance time with the fixture's Frames. A linear ramp maps seconds
 * to x one to one, so during its first pass the x read back is also the clip time that was
 * sampled. Frame lengths are chosen so that the sampled time, and with it the expected value, can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::WrapMode;

// Keeps the received names in arrival order, so a test can check both how often and in which order
// events came. Each name is copied into a string of its own, so the list does not depend on the
// lifetime of the view passed in.
class EventRecorder final : public engine::Component {
public:
    void OnAnimationEvent(std::string_view function) override { calls.emplace_back(function); }
    std::vector<std::string> calls;
};

// x goes from 0 to 1 over one second.
std::shared_ptr<AnimationClip> Ramp(std::string name, WrapMode wrap = WrapMode::Default,
                                    CurveInterpolation interpolation = CurveInterpolation::Linear) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve("", AnimatedProperty::LocalPositionX,
                   AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}, interpolation));
    clip->SetWrapMode(wrap);
    return clip;
}

class AnimationPlaybackTest : public testsupport::EngineFixture {
protected:
    // Registers the clip under its own name, so a test can play it by the name it gave to Ramp.
    // Nothing is started here.
    engine::Animation& Animated(std::shared_ptr<const AnimationClip> clip) {
        engine::Animation& animation = object.AddComponent<engine::Animation>();
        animation.AddClip(clip, clip->name());
        return animation;
    }
    float X() const { return object.transform().localPosition().x; }

    // The base fixture is constructed before this initializer runs, so its engine is already there
    // when the object is created.
    engine::GameObject& object = engine::GameObject::Create("Animated");
};

TEST_F(AnimationPlaybackTest, PlaySetsThePropertyAlongTheClipByItsInterpolation) {
    struct Case {
        CurveInterpolation interpolation;
        float xAtAQuarter;
    };
    // Smooth is 3t² - 2t³, so at t = 0.25 it gives 0.1875 - 0.03125 = 0.15625. Step holds the
    // value of the first key, 0, until the next key is reached.
    for (const Case& c : {Case{CurveInterpolation::Linear, 0.25f}, Case{CurveInterpolation::Smooth, 0.15625f},
                          Case{CurveInterpolation::Step, 0.0f}}) {
        // A new object for each case starts at x = 0, so a pose left by the case before cannot
        // satisfy the check.
        engine::GameObject& target = engine::GameObject::Create("Target");
        auto& animation = target.AddComponent<engine::Animation>();
        animation.AddClip(Ramp("Rise", WrapMode::Default, c.interpolation), "Rise");
        ASSERT_TRUE(animation.Play("Rise"));
        Frames(1, 0.25f);
        EXPECT_NEAR(target.transform().localPosition().x, c.xAtAQuarter, 1e-4f)
            << static_cast<int>(c.interpolation);
        EXPECT_TRUE(animation.IsPlaying("Rise"));
    }
}

TEST_F(AnimationPlaybackTest, WrapModesBehaveAsNamed) {
    struct Case {
        WrapMode wrap;
        bool stillPlaying;
        float xAfterOneAndAQuarter;
    };
    // Five frames of 0.25 s make 1.25 s on a clip of 1 s. Loop starts over and stands at 0.25,
    // PingPong is on its way back at 1 - 0.25 = 0.75, and the other two hold the end value 1. Of
    // those two, ClampForever still counts as playing and Once does not.
    for (const Case& c : {Case{WrapMode::Once, false, 1.0f}, Case{WrapMode::Loop, true, 0.25f},
                          Case{WrapMode::PingPong, true, 0.75f}, Case{WrapMode::ClampForever, true, 1.0f}}) {
        engine::GameObject& target = engine::GameObject::Create("Target");
        auto& animation = target.AddComponent<engine::Animation>();
        animation.AddClip(Ramp("Wave", c.wrap), "Wave");
        animation.Play("Wave");
        Frames(5, 0.25f);
        SCOPED_TRACE(static_cast<int>(c.wrap));
        EXPECT_EQ(animation.isPlaying(), c.stillPlaying);
        EXPECT_NEAR(target.transform().localPosition().x, c.xAfterOneAndAQuarter, 1e-4f);
        if (!c.stillPlaying) {
            // A finished Once state is rewound and disabled, yet the transform keeps the last
            // value: x is 1 while the state's time is 0.
            EXPECT_EQ(animation["Wave"]->time(), 0.0f);
            EXPECT_FALSE(animation["Wave"]->enabled());
        }
    }
}

TEST_F(AnimationPlaybackTest, AnEventFiresOncePerPass) {
    struct Case {
        WrapMode wrap;
        float frame;  // 0.25 lands exactly on the event
        size_t calls;
    };
    // The event sits at 0.5 s, so Loop meets it at 0.5, 1.5 and 2.5 s. PingPong meets it at the
    // same moments, the second time while running backwards. Frames of 0.25 s end exactly on the
    // event, where a step that counted both of its ends would fire it twice.
    for (const Case& c :
         {Case{WrapMode::Loop, 0.1f, 3}, Case{WrapMode::Loop, 0.25f, 3}, Case{WrapMode::PingPong, 0.1f, 3},
          Case{WrapMode::Once, 0.1f, 1}, Case{WrapMode::ClampForever, 0.25f, 1}}) {
        engine::GameObject& target = engine::GameObject::Create("Target");
        auto& recorder = target.AddComponent<EventRecorder>();
        auto clip = Ramp("Paddle", c.wrap);
        clip->AddEvent(0.5f, "OnStroke");
        auto& animation = target.AddComponent<engine::Animation>();
        animation.AddClip(clip, "Paddle");
        animation.Play("Paddle");
        // Adding 0.5 before the cast rounds the quotient to the nearest whole number, so float
        // error cannot lose a frame. That gives 30 - 1 = 29 frames of 0.1 s (2.9 s) or 12 - 1 = 11
        // frames of 0.25 s (2.75 s), both past the event at 2.5 s.
        Frames(static_cast<int>(3.0f / c.frame + 0.5f) - 1, c.frame);  // just short of 3 s
        SCOPED_TRACE(static_cast<int>(c.wrap));
        EXPECT_EQ(recorder.calls, std::vector<std::string>(c.calls, "OnStroke"));
    }
}

TEST_F(AnimationPlaybackTest, EventsOfOneStepArriveInTimeOrderOnEveryComponent) {
    auto clip = Ramp("Wave");
    clip->AddEvent(0.6f, "Late");
    clip->AddEvent(0.0f, "Start");
    clip->AddEvent(0.2f, "Early");
    // One recorder is added before the Animation and one after it, so delivery must not depend on
    // the order of components.
    auto& first = object.AddComponent<EventRecorder>();
    auto& animation = Animated(clip);
    auto& second = object.AddComponent<EventRecorder>();
    animation.Play("Wave");
    // The first step covers both 0.0 and 0.2, and the second ends on 0.6. Start must fire although
    // playback begins exactly on it.
    Frames(1, 0.3f);
    Frames(1, 0.3f);

    const std::vector<std::string> expected{"Start", "Early", "Late"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
}

TEST_F(AnimationPlaybackTest, HandSteppingAdvancesWhileTheFrozenGameStandsStill) {
    auto& animation = Animated(Ramp("Appear"));
    engine::Time::SetTimeScale(0.0f);
    animation.Play("Appear");
    Frames(10);
    EXPECT_EQ(X(), 0.0f);

    engine::AnimationState& state = *animation["Appear"];
    // With the time scale at 0 a frame adds nothing to the clip time, but it still applies the
    // pose for the time set by hand.
    state.SetTime(state.time() + 0.5f);
    Frames(1);
    EXPECT_NEAR(X(), 0.5f, 1e-5f);

    // Step takes its seconds unscaled and poses the object at once, without a frame: 0.5 + 0.25 =
    // 0.75.
    animation.Step(0.25f);
    EXPECT_NEAR(X(), 0.75f, 1e-5f);
    EXPECT_NEAR(state.normalizedTime(), 0.75f, 1e-5f);

    // Past the end of the 1 s clip the next frame ends playback, and it must first apply the end
    // value instead of leaving x at 0.75.
    state.SetTime(1.1f);
    Frames(1);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(AnimationPlaybackTest, ChildPathsAnimateDescendantsAndAMissingOneIsReportedOnce) {
    engine::GameObject& arm = engine::GameObject::Create("Arm", object.transform());
    engine::GameObject& hand = engine::GameObject::Create("Hand", arm.transform());
    auto clip = std::make_shared<AnimationClip>("Wave");
    // Paths lead from the animated object through child names separated by slashes. The object has
    // no child called Leg, so the last curve has no target.
    clip->SetCurve("Arm", AnimatedProperty::LocalScaleY, AnimationCurve({{0.0f, 1.0f}, {1.0f, 3.0f}}));
    clip->SetCurve("Arm/Hand", AnimatedProperty::Active, AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.0f}}));
    clip->SetCurve("Arm/Hand", AnimatedProperty::LocalEulerAnglesY,
                   AnimationCurve({{0.0f, 0.0f}, {1.0f, 90.0f}}));
    clip->SetCurve("Leg", AnimatedProperty::LocalPositionX, AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    engine::LogCapture capture;
    auto& animation = Animated(clip);
    animation.Play("Wave");

    // At 0.25 s the Active curve is halfway between its keys and the hand still counts as active;
    // the angle is a quarter of 90, which is 22.5.
    Frames(1, 0.25f);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 22.5f, 1e-3f);
    Frames(3, 0.25f);
    EXPECT_NEAR(arm.transform().localScale().y, 3.0f, 1e-5f);
    EXPECT_FALSE(hand.activeSelf());
    // The curve without a target must not fall back to the animated object itself.
    EXPECT_EQ(object.transform().localPosition().x, 0.0f);
    // Four frames have run by now, so a warning given per frame would be counted four times.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("no object at 'Leg'", engine::LogLevel::Warning));
}

TEST_F(AnimationPlaybackTest, TheDefaultClipPlaysAutomaticallyWhenEnabled) {
    engine::GameObject& content = engine::GameObject::Create("Content");
    // Deactivated before the component is added, so that the clip can be set before the component
    // is first enabled.
    content.SetActive(false);
    auto& animation = content.AddComponent<engine::Animation>();
    animation.SetClip(Ramp("Idle", WrapMode::Loop));
    EXPECT_FALSE(animation.isPlaying());

    content.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    // SetClip also makes the clip available under its own name, with no call to AddClip.
    EXPECT_EQ(animation.GetClip("Idle"), animation.clip());
}

TEST_F(AnimationPlaybackTest, PlayingAnUnknownClipIsRefusedWithAWarning) {
    auto& animation = Animated(Ramp("Wave"));
    engine::LogCapture capture;
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_TRUE(capture.Contains("no clip named 'Missing'", engine::LogLevel::Warning));
}

}  // namespace
