#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/level_objects/Animal.h"
#include "tests/support/GameFixture.h"

namespace {

using AnimationType = Animal::AnimationType;

class AnimalTest : public testsupport::GameFixture {
protected:
    void Steps(int count) { Frames(count, 0.02f); }

    Animal& BuildDuck(AnimationType type) {
        auto& duck = engine::GameObject::Create("Duck").AddComponent<Animal>();
        duck.m_type = type;
        duck.m_clipIdle = {{"Look", 0.5f}};
        duck.m_clipEat = {{"Peck", 0.5f}, {"Dabble", 0.5f}};
        return duck;
    }
};

TEST_F(AnimalTest, PlaysEachClipToItsEndBeforeChoosingTheNext) {
    const Animal& duck = BuildDuck(AnimationType::Eat);
    Steps(1);
    EXPECT_EQ(duck.ClipsPlayed(), 1);
    Steps(20);  // 0.42 s into a 0.5 s clip
    EXPECT_EQ(duck.ClipsPlayed(), 1);
    Steps(10);
    EXPECT_EQ(duck.ClipsPlayed(), 2);
}

TEST_F(AnimalTest, ChoosesAtRandomAmongTheClipsOfItsKindOnly) {
    engine::Random::InitState(7);
    const Animal& duck = BuildDuck(AnimationType::Eat);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        seen.insert(duck.PlayingClip());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Peck", "Dabble"}));
    EXPECT_GT(duck.ClipsPlayed(), 30);
}

TEST_F(AnimalTest, AKindWithoutClipsIsReportedAndStaysStill) {
    engine::LogCapture capture;
    const Animal& duck = BuildDuck(AnimationType::Swim);
    Steps(30);
    EXPECT_TRUE(capture.Contains("has no clips of its kind", engine::LogLevel::Warning));
    EXPECT_EQ(duck.ClipsPlayed(), 0);
}

}  // namespace
