/*
 * Checks the scripts that sit beside a button, one animating it and one sounding it, and a script
 * that plays an effect in real time. The fixtures give their objects short clips that change the
 * local x scale, so the scale read after some frames tells how far a clip has run. Pointer presses
 * and releases go in, frames move the clips on, and the tests read the scale, the audio manager's
 * play count and a click counter. The time scale is global, so both fixtures put it back to 1 when
 * they are destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/ButtonAudio.h"
#include "game/ui/PlayAnimationTimeScaleIndependent.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Time;

// Two keys, `from` at 0 and `to` at `length` seconds, so the middle of the clip reads the mean of
// both: 0.75 for a clip from 1 to 0.5.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float from, float to, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve({{0, from}, {length, to}}));
    return clip;
}

// A button at (100, 100) to (300, 180) that squashes to half its width (to
// the left: its pivot is its bottom-left corner) over
// 0.2 s while held and grows back over 0.2 s, with a click sound.
class ButtonComponentsTest : public testsupport::UIFixture {
protected:
    ButtonComponentsTest() {
        audio = &engine::GameObject::Create("Audio").AddComponent<AudioManager>();
        engine::GameObject& object = Box("Button", *canvasObject, 100, 100, 200, 80).gameObject();
        button = &object.AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        auto& animation = object.AddComponent<engine::Animation>();
        // Nothing may play before the first press, as the tests count on a starting scale of 1.
        animation.playAutomatically = false;
        press = &object.AddComponent<ButtonAnimation>();
        press->m_animator = &animation;
        press->m_downClip = ScaleClip("Down", 1.0f, 0.5f, 0.2f);
        press->m_upClip = ScaleClip("Up", 0.5f, 1.0f, 0.2f);
        sound = &object.AddComponent<ButtonAudio>();
        sound->m_downAudio.Clip = "Click";
        Frames(1);
    }
    // Two of the tests set the time scale to 0, which would otherwise stay in force for the next
    // test.
    ~ButtonComponentsTest() override { Time::SetTimeScale(1.0f); }

    // A factor, not pixels: at 0.5 the 200 wide button covers 100.
    float Width() const { return button->transform().localScale().x; }

    AudioManager* audio = nullptr;
    engine::Button* button = nullptr;
    ButtonAnimation* press = nullptr;
    ButtonAudio* sound = nullptr;
    int clicks = 0;
};

TEST_F(ButtonComponentsTest, APressSquashesTheButtonAndTheReleaseSpringsItBackInGameTime) {
    // The squashed button still reaches from 100 to 200, so x 150 lies on it at each stage and the
    // release counts as a click.
    Press(150, 140);
    Frames(5);
    // Five frames are about half of the 0.2 s clip, hence the mean of 1 and 0.5; ten more run past
    // its end, where the last key holds exactly.
    EXPECT_NEAR(Width(), 0.75f, 0.05f);
    Frames(10);
    EXPECT_FLOAT_EQ(Width(), 0.5f);
    Release(150, 140);
    Frames(15);
    EXPECT_FLOAT_EQ(Width(), 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonComponentsTest, OnAFrozenGameThePressStillMovesInRealTime) {
    // Game time stands still from here, so reaching the same widths after the same frames means
    // that the clip advances by real time.
    Time::SetTimeScale(0.0f);
    Press(150, 140);
    Frames(5);
    EXPECT_NEAR(Width(), 0.75f, 0.05f);
    Frames(10);
    EXPECT_FLOAT_EQ(Width(), 0.5f);
    EXPECT_EQ(press->m_animator->clip(), nullptr) << "showing the button again must not replay the press";

    Time::SetTimeScale(1.0f);
    Release(150, 140);
    Frames(5);
    EXPECT_NEAR(Width(), 0.75f, 0.05f) << "the release finds its clip again in game time";
}

TEST_F(ButtonComponentsTest, ThePressSoundPlaysOnThePressBeforeTheClick) {
    Press(150, 140);
    // The sound is counted right after the press, with no frame between, while the click has to
    // wait for the release.
    EXPECT_EQ(audio->PlayedCount(), 1);
    EXPECT_EQ(audio->LastPlayedClip(), "Click");
    EXPECT_EQ(clicks, 0);
    Release(150, 140);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio->PlayedCount(), 1);

    // The name is emptied on the live component, so it has to be looked up at the press. The count
    // stays at the 1 of the first press.
    sound->m_downAudio.Clip.clear();
    Press(150, 140);
    Release(150, 140);
    EXPECT_EQ(audio->PlayedCount(), 1) << "no clip, no sound";
}

TEST_F(ButtonComponentsTest, AButtonThatIsNotInteractableNeitherMovesNorSounds) {
    button->SetInteractable(false);
    // A press moves the button in game time at scale 1 and in real time at scale 0, so both ways
    // have to respect the button's state.
    for (const float scale : {1.0f, 0.0f}) {
        Time::SetTimeScale(scale);
        Press(150, 140);
        Frames(10);
        Release(150, 140);
        Frames(10);
        EXPECT_EQ(Width(), 1.0f);
    }
    EXPECT_EQ(audio->PlayedCount(), 0);
    EXPECT_EQ(clicks, 0);
}

// An effect scaling its object from 0 to 1 over 0.5 s of clip time, played
// at twice real time: 0.25 s a pass.
class TimeScaleIndependentTest : public testsupport::UIFixture {
protected:
    TimeScaleIndependentTest() {
        effect = &engine::GameObject::Create("Effect");
        // Kept inactive so that each test decides when the effect is enabled, which is what starts
        // it.
        effect->SetActive(false);
        clip = ScaleClip("Burst", 0.0f, 1.0f, 0.5f);
        animation = &effect->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        animation->AddClip(clip, "Burst");
        effect->AddComponent<PlayAnimationTimeScaleIndependent>().m_animationSpeed = 2.0f;
        Frames(1);
    }
    ~TimeScaleIndependentTest() override { Time::SetTimeScale(1.0f); }

    float Scale() const { return effect->transform().localScale().x; }

    engine::GameObject* effect = nullptr;
    std::shared_ptr<engine::AnimationClip> clip;
    engine::Animation* animation = nullptr;
};

TEST_F(TimeScaleIndependentTest, PlaysOnAFrozenGameAndStartsOverOnEveryEnable) {
    Time::SetTimeScale(0.0f);
    effect->SetActive(true);
    Frames(7);
    // The seventh frame is near the middle of the 0.25 s pass.
    EXPECT_NEAR(Scale(), 0.5f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a clip that does not loop plays once";

    effect->SetActive(false);
    effect->SetActive(true);
    // One frame is a small part of a pass, so a scale below 0.2 can only come from a restart; a
    // clip that carried on from its end would read 1.
    Frames(1);
    EXPECT_LT(Scale(), 0.2f) << "from the beginning again";
}

TEST_F(TimeScaleIndependentTest, ALoopingDefaultClipRepeatsWhileTheObjectIsActive) {
    auto looping = ScaleClip("Pulse", 0.0f, 1.0f, 0.5f);
    looping->SetWrapMode(engine::WrapMode::Loop);
    animation->SetClip(looping);
    // With the named clip gone, the default clip is the one left to play.
    animation->RemoveClip("Burst");
    effect->SetActive(true);
    Frames(7);
    EXPECT_NEAR(Scale(), 0.5f, 0.05f);
    // Fifteen frames make about one pass of 0.25 s, which brings a looping clip back to the
    // middle, while one that had stopped would read 1.
    Frames(15);
    EXPECT_NEAR(Scale(), 0.5f, 0.1f) << "one pass later, halfway through again";
}

TEST_F(TimeScaleIndependentTest, InGameTimeItStillKeepsToRealTimeAndItsSpeed) {
    effect->SetActive(true);
    // The Animation is told to play as well while game time runs. If both advanced the clip, it
    // would move at speed 1 + 2 = 3 instead of 2 and read about 0.75 here.
    animation->Play("Burst");
    Frames(7);
    EXPECT_NEAR(Scale(), 0.5f, 0.05f) << "not advanced by the engine as well";
}

}  // namespace
