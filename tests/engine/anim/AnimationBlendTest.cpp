/*
 * Checks how the Animation component mixes clips, using two that hold x at constant values, 1 for
 * Calm and 3 for Rapid. Since neither changes over time, the object's x directly shows the weights
 * in force. The tests reach those weights by cross-fading, by setting them and sampling, or by
 * Play and Stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

// Holds the object's x at `x` for a looping second.
std::shared_ptr<AnimationClip> HoldX(std::string name, float x) {
    // Two equal keys make the curve flat, so the moment at which the clip is sampled has no effect
    // on x.
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve({{0.0f, x}, {1.0f, x}}));
    clip->SetWrapMode(engine::WrapMode::Loop);
    return clip;
}

class AnimationBlendTest : public testsupport::EngineFixture {
protected:
    AnimationBlendTest() {
        animation.AddClip(HoldX("Calm", 1.0f), "Calm");
        animation.AddClip(HoldX("Rapid", 3.0f), "Rapid");
    }
    float X() const { return object.transform().localPosition().x; }

    engine::GameObject& object = engine::GameObject::Create("Paddler");
    // Initialised from object, so it must stay declared after it.
    engine::Animation& animation = object.AddComponent<engine::Animation>();
};

TEST_F(AnimationBlendTest, CrossFadeBlendsWeightsLinearlyAndStopsTheOldState) {
    animation.Play("Calm");
    Frames(1, 0.1f);
    ASSERT_TRUE(animation.CrossFade("Rapid", 1.0f));

    // Two steps of 0.25 s are half of the 1 s fade: 0.5 * 1 + 0.5 * 3 = 2.
    Frames(2, 0.25f);
    EXPECT_NEAR(animation["Calm"]->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(animation["Rapid"]->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);

    Frames(2, 0.25f);
    EXPECT_EQ(animation["Rapid"]->weight(), 1.0f);
    EXPECT_EQ(animation["Calm"]->weight(), 0.0f);
    EXPECT_FALSE(animation.IsPlaying("Calm"));
    EXPECT_TRUE(animation.IsPlaying("Rapid"));
    EXPECT_NEAR(X(), 3.0f, 1e-5f);
}

TEST_F(AnimationBlendTest, WeightsAboveOneAreNormalisedAndBelowOneKeepTheRestOfTheCurrentValue) {
    struct Case {
        float calmWeight;
        float rapidWeight;
        float x;
    };
    // Equal weights give (1 + 3) / 2 = 2, and 3 to 1 gives (3 * 1 + 1 * 3) / 4 = 1.5. A lone 0.5
    // gives 0.5 * 1 plus half of the current x, which is 0.
    for (const Case& c : {Case{1.0f, 1.0f, 2.0f}, Case{3.0f, 1.0f, 1.5f}, Case{0.5f, 0.0f, 0.5f}}) {
        // The last case mixes in the current value, so each case has to start from zero and not
        // from the previous result.
        object.transform().SetLocalPosition(engine::Vector3::zero);
        for (const char* name : {"Calm", "Rapid"}) {
            animation[name]->SetEnabled(true);
        }
        animation["Calm"]->SetWeight(c.calmWeight);
        animation["Rapid"]->SetWeight(c.rapidWeight);
        animation.Sample();
        EXPECT_NEAR(X(), c.x, 1e-5f) << c.calmWeight << " / " << c.rapidWeight;
    }
}

TEST_F(AnimationBlendTest, PlayStopsTheOthersAndAPropertyNoStateAnimatesKeepsItsValue) {
    object.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    animation.Play("Calm");
    animation.Play("Rapid");
    Frames(1);
    EXPECT_FALSE(animation.IsPlaying("Calm"));
    // The clips animate only x, so the y of 4 set above must survive.
    EXPECT_EQ(object.transform().localPosition(), (engine::Vector3{3.0f, 4.0f, 0.0f}));

    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
    // Moved off Rapid's 3 after the stop; if a state were still applied, the next frame would
    // write it back.
    object.transform().SetLocalPosition(engine::Vector3::zero);
    Frames(1);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(AnimationBlendTest, RemovedClipsAreGone) {
    animation.RemoveClip("Calm");
    EXPECT_EQ(animation.GetClip("Calm"), nullptr);
    EXPECT_EQ(animation["Calm"], nullptr);
    EXPECT_EQ(animation.GetClipCount(), 1);
}

}  // namespace
