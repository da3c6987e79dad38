/*
 * Steps an animal through its animation and checks which clip plays: a random one from the list of
 * its kind, followed by another when it ends. BuildDuck builds the animal and remembers its
 * Animation component in m_animation, which Playing and PlayedSeconds then read, so it must be
 * called before them. Time passes only through Steps, in slices of 0.02 s. The last two tests
 * cover a clip the animation does not hold and a kind with an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/level_objects/Animal.h"
#include "tests/support/GameFixture.h"

namespace {

using AnimationType = Animal::AnimationType;
using engine::AnimationClip;

// Bobs the animal once over `seconds`, then ends, unless `wrap` repeats it.
std::shared_ptr<const AnimationClip> Bob(std::string name, float seconds,
                                         engine::WrapMode wrap = engine::WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve("", engine::AnimatedProperty::LocalPositionY,
                   engine::AnimationCurve({{0.0f, 0.0f}, {seconds, 0.1f}}));
    clip->SetWrapMode(wrap);
    return clip;
}

class AnimalTest : public testsupport::GameFixture {
protected:
    void Steps(int count) { Frames(count, 0.02f); }

    // Its animation holds every clip of its lists.
    Animal& BuildDuck(AnimationType type, const Animal::ClipList& eat) {
        engine::GameObject& object = engine::GameObject::Create("Duck");
        m_animation = object.AddComponent<engine::Animation>();
        auto& duck = object.AddComponent<Animal>();
        duck.m_type = type;
        // The idle list always has a clip, so an animal that chose from the wrong list would be
        // seen playing Look.
        duck.m_clipIdle = {Bob("Look", 0.1f)};
        duck.m_clipEat = eat;
        for (const Animal::ClipList* list : {&duck.m_clipIdle, &duck.m_clipEat}) {
            for (const auto& clip : *list) {
                m_animation->AddClip(clip, clip->name());
            }
        }
        return duck;
    }

    // The clip playing now, or "" when none is.
    std::string Playing() const {
        for (const engine::AnimationState* state : m_animation->states()) {
            if (state->enabled()) {
                return state->name();
            }
        }
        return "";
    }
    float PlayedSeconds(const char* clip) const { return (*m_animation)[clip]->time(); }

    engine::Ref<engine::Animation> m_animation;
};

TEST_F(AnimalTest, PlaysItsOnlyClipToTheEndOverAndOver) {
    BuildDuck(AnimationType::Eat, {Bob("Peck", 0.5f)});
    // 20 steps make 0.4 s of the 0.5 s clip; the 10 after them reach 0.6 s, about 0.1 s into the
    // next play.
    Steps(20);
    EXPECT_EQ(Playing(), "Peck");
    EXPECT_NEAR(PlayedSeconds("Peck"), 0.4f, 0.03f);
    Steps(10);  // past its end: played again from the start
    EXPECT_EQ(Playing(), "Peck");
    EXPECT_LT(PlayedSeconds("Peck"), 0.2f);
}

TEST_F(AnimalTest, ChoosesAtRandomAmongTheClipsOfItsKindOnly) {
    // A fixed seed keeps the sequence of choices the same in each run.
    engine::Random::InitState(7);
    BuildDuck(AnimationType::Eat, {Bob("Peck", 0.1f), Bob("Dabble", 0.1f)});
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        if (!Playing().empty()) {  // a clip that ran out this frame is followed in the next
            seen.insert(Playing());
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Peck", "Dabble"}));
}

// Were the animal to choose again at once, the frame would never end.
TEST_F(AnimalTest, AClipTheAnimationLacksIsTriedAgainOncePerFrame) {
    engine::LogCapture capture;
    const auto lost = Bob("Lost", 0.1f, engine::WrapMode::Loop);
    BuildDuck(AnimationType::Eat, {lost});
    // The clip stays in the animal's own list, so it is still chosen while the animation no longer
    // knows it.
    m_animation->RemoveClip("Lost");
    Steps(3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.Contains("no clip named 'Lost'", engine::LogLevel::Warning));

    m_animation->AddClip(lost, "Lost");
    // No rebuild is needed: the next frame's try finds the clip again.
    Steps(1);
    EXPECT_EQ(Playing(), "Lost");
}

TEST_F(AnimalTest, AKindWithoutClipsIsReportedAndStaysStill) {
    engine::LogCapture capture;
    BuildDuck(AnimationType::Swim, {});
    Steps(30);
    EXPECT_TRUE(capture.Contains("has no clips of its kind", engine::LogLevel::Warning));
    // The idle clip is not used as a substitute for the empty list.
    EXPECT_EQ(Playing(), "");
}

}  // namespace
